# Empty compiler generated dependencies file for porope.
# This may be replaced when dependencies are built.
