# Empty compiler generated dependencies file for porope_frontend.
# This may be replaced when dependencies are built.
