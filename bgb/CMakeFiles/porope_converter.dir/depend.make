# Empty dependencies file for porope_converter.
# This may be replaced when dependencies are built.
