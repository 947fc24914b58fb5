file(REMOVE_RECURSE
  "libporope_frontend.a"
)
