# The figures of the benchmark scripts' timed runs, sourced by them. Each program's runs are the
# lines of $work/NAME.times, as time_run writes them: cpu wall peak_kib user system.

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The median of column $2 of program $1's runs.
column_median() { awk -v c="$2" '{ print $c }' "$work/$1.times" | median; }
# The median of the CPU ratios of program $1's runs to program $2's, run by run.
pair_ratio() { paste "$work/$1.times" "$work/$2.times" | awk '{ print $1 / $6 }' | median; }
