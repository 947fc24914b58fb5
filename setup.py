"""Builds the extension module porope._porope with the project's CMake (option POROPE_PYTHON).

The metadata is in pyproject.toml; this file adds what setuptools cannot read from there: the
version from project() in CMakeLists.txt, the CMake build, and a build folder other than build/,
which belongs to the CMake presets. POROPE_CMAKE_ARGS passes more arguments to CMake.
"""

import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*porope\s+VERSION\s+([0-9.]+)", text)
    if match is None:
        raise RuntimeError("CMakeLists.txt has no project(porope VERSION ...)")
    return match.group(1)


def pybind11_arguments():
    """Points CMake at pybind11 when it came from pip; Debian's is found where CMake looks."""
    try:
        import pybind11
    except ImportError:
        return []
    return [f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]


def interpreter_key():
    """Names the CMake build of one Python installation, whose headers its cache holds."""
    identity = f"{os.path.realpath(sys.base_prefix)} {sys.version}"
    return hashlib.sha256(identity.encode()).hexdigest()[:12]


class CMakeExtension(Extension):
    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = Path(self.build_temp).resolve() / f"cmake-{interpreter_key()}"
        module_dir = build_dir / "module"
        # The interpreter that runs this file is the one the module is for, not the first
        # python3 on the PATH; pybind11 reads one name or the other, by its version.
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build_dir), "--no-warn-unused-cli",
            "-DCMAKE_BUILD_TYPE=Release",
            "-DPOROPE_PYTHON=ON",
            "-DPOROPE_BUILD_TESTS=OFF",
            "-DPOROPE_BUILD_BENCH=OFF",
            f"-DPOROPE_PYTHON_MODULE_DIR={module_dir}",
            f"-DPYTHON_EXECUTABLE={sys.executable}",
            f"-DPython_EXECUTABLE={sys.executable}",
            *pybind11_arguments(),
            *shlex.split(os.environ.get("POROPE_CMAKE_ARGS", "")),
        ]
        subprocess.run(configure, check=True)
        build = ["cmake", "--build", str(build_dir), "--target", ext.target]
        if self.parallel:
            build += ["--parallel", str(self.parallel)]
        elif "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ:
            build += ["--parallel", "2"]
        subprocess.run(build, check=True)
        built = sorted(module_dir.glob(ext.target + ".*"))
        if len(built) != 1:
            raise RuntimeError(f"expected one {ext.target} module in {module_dir}, found {built}")
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], destination)


setup(
    version=project_version(),
    ext_modules=[CMakeExtension("porope._porope", "_porope")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(ROOT / "build-python")}},
)
