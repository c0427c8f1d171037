"""Loads one of the project's Python scripts as a module, whatever its file
is named (scripts/check-catalogue has no .py), so that a test can use its
functions without running it."""
import types


def load(name, path):
    """The Python script at `path` as a module called `name`."""
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as script:
        exec(compile(script.read(), path, "exec"), module.__dict__)  # pylint: disable=exec-used
    return module
