file(REMOVE_RECURSE
  "libporope.a"
)
