"""The environment that scripts/program-env gives, for the Python scripts of
the tests and benchmarks: no configuration file, an empty HOME, UTF-8, UTC
and the clock's time, whatever the caller's."""
import os
import subprocess

WRAPPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "program-env")


def program_environment(home):
    """scripts/program-env's environment, with HOME at `home` (made if missing)."""
    os.makedirs(home, exist_ok=True)
    out = subprocess.run([WRAPPER, "HOME=" + home, "env", "-0"], check=True,
                         capture_output=True).stdout
    return dict(entry.split("=", 1) for entry in out.decode().split("\0") if entry)


def use_program_environment(home):
    """Makes it this process's environment, so that every program it runs
    from now on gets it."""
    environment = program_environment(home)
    os.environ.clear()
    os.environ.update(environment)
