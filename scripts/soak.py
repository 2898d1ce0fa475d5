"""Soak: N headless games of the sanitizer build, each set up at random (seed, mode,
difficulty, aircraft, map style, time of day, steering, stored values, some of them
invalid), flown by the autopilot to the end of its run, through the end-of-run panel and
the loading screen into the next run, to its end and back to the menu, with random taps
on the visible controls. Fails on a sanitizer report, a crash, a hang or memory growth.

The game is deterministic for a seed and a store, so short probe runs find when each run
ends and which controls its panel shows; the game itself is then played once, whole, as
one process, with the taps that probing found."""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

MODES = ["Race_Unlimited", "Race_Distance", "Race_Timer", "Race_TestAircraft"]
DIFFICULTIES = ["Easy", "Normal", "Hard"]
# Stored values the game must survive: out of range, of the wrong type, unknown names.
INVALID = [
    ("Difficulty", "string", "Impossible"),
    ("EnvironmentStyle", "int", "57"),
    ("EnvironmentStyle", "int", "-1"),
    ("Daytime", "int", "9"),
    ("ControllerMode", "int", "-4"),
    ("PlaneNum", "int", "99"),
    ("TryPlaneNum", "int", "-2"),
    ("SetChrono", "int", "-30"),
    ("DistanceToDo", "int", "-5"),
    ("Plane", "string", "NoSuchAircraft"),
    ("GameMode", "string", "fast"),
    ("Coins", "float", "-1e9"),
    ("Xp", "string", "lots"),
    ("SpeedMax", "float", "1e38"),
    ("LoadLevel", "string", "Nowhere"),
]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer")
PROBE_SECONDS = 90.0  # virtual seconds a run may take to end
# A run that spends this much processor time has hung (its virtual clock needs far less);
# a starved process on a loaded machine spends none, so it is given the long wall limit.
CPU_TIMEOUT = 300.0
WALL_TIMEOUT = 3600.0
# Allowed growth of the resident memory from the first run's peak to the game's end.
GROWTH_FACTOR = 1.5
GROWTH_SLACK_KB = 64 * 1024


class Failure(Exception):
    pass


class Game:
    def __init__(self, binary, folder, index, seed):
        self.binary = binary
        self.folder = folder
        self.index = index
        self.rng = random.Random(seed)
        self.seed = self.rng.randrange(1, 2**31)
        self.store = os.path.join(folder, "settings.db")
        self.gyro = False
        self.notes = []

    # One process of the game; returns its events and its dump (when asked).
    # One process of the game: its events, its dump (when asked), its memory samples and
    # its exit code.
    def run(self, args, name, dump=False):
        events = os.path.join(self.folder, name + ".events")
        out = os.path.join(self.folder, name + ".dump")
        command = [self.binary, "--headless", "--save", self.store] + args
        if args[0] != "save":
            command += ["--events", events]
        if dump:
            command += ["--dump", out]
        log = os.path.join(self.folder, name + ".log")
        with open(log, "w") as output:
            process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT)
            samples = watch_memory(process)
        text = open(log, errors="replace").read()
        self.check(process.returncode, text, command, name)
        if process.returncode and args[0] != "save":
            lines = text.strip().splitlines()
            self.notes.append(f"{name} exit {process.returncode}: {lines[-1] if lines else ''}")
        return (read_events(events), read_json(out) if dump else None, samples,
                process.returncode)

    def check(self, code, text, command, name):
        if code is None:
            raise Failure(f"{name}: hung (over {CPU_TIMEOUT:.0f} s of processor time or "
                          f"{WALL_TIMEOUT:.0f} s in all): {' '.join(command)}")
        for mark in SANITIZER_MARKS:
            if mark in text:
                raise Failure(f"{name}: sanitizer report ({mark}): {' '.join(command)}")
        if code < 0 or code >= 128:
            raise Failure(f"{name}: killed by a signal ({code}): {' '.join(command)}")

    def save(self, key, kind, value):
        self.run(["save", "set", key, kind, value], "save")

    def set_up(self):
        # The first launch writes the store's first state, as a player's first visit does.
        _, menu, _, _ = self.run(["--scene", "Menu", "--frames", "5"], "first", dump=True)
        self.menu_controls = controls(menu)
        mode = self.rng.randrange(len(MODES))
        self.scene = MODES[mode]
        aircraft = self.rng.randrange(len(AIRCRAFT))
        setup = [
            ("GameMode", "int", str(mode)),
            ("LoadLevel", "string", self.scene),
            ("Difficulty", "string", self.rng.choice(DIFFICULTIES)),
            ("EnvironmentStyle", "int", str(self.rng.randrange(MAP_STYLES))),
            ("Daytime", "int", str(self.rng.randrange(3))),
            ("ControllerMode", "int", str(self.rng.randrange(3))),
            ("Plane" if mode != 3 else "TryPlane", "string", AIRCRAFT[aircraft]),
            ("PlaneNum" if mode != 3 else "TryPlaneNum", "int", str(aircraft)),
        ]
        setup += self.rng.sample(INVALID, self.rng.randrange(0, 3))
        self.gyro = self.rng.random() < 0.5
        for key, kind, value in setup:
            self.save(key, kind, value)
        self.notes.append(" ".join(f"{k}={v}" for k, _, v in setup))

    def args(self, seconds, script):
        path = os.path.join(self.folder, "input.txt")
        with open(path, "w") as f:
            f.write("".join(f"{t:.3f} {action}\n" for t, action in sorted(script)))
        args = ["--scene", self.scene, "--seed", str(self.seed), "--autopilot",
                "--seconds", f"{seconds:.3f}", "--input", path]
        return args + (["--gyro"] if self.gyro else [])

    # Plays the probe on a copy of the store, so every probe starts from the same state.
    def probe(self, seconds, script, name, dump=False):
        shutil.copy(self.store, self.store + ".start")
        try:
            return self.run(self.args(seconds, script), name, dump)
        finally:
            shutil.move(self.store + ".start", self.store)

    def random_taps(self, start, end, count):
        return [(self.rng.uniform(start, end),
                 f"tap {self.rng.randrange(1080)} {self.rng.randrange(1920)}")
                for _ in range(count)]

    # The end of the run that follows `after`, the panel's last page, and the control
    # tapped there: returns the taps and when the control is tapped.
    def through_panel(self, script, after, name, want_menu):
        events, _, _, code = self.probe(after + PROBE_SECONDS, script, name + "-end")
        if code != 0:
            return None
        ended = end_time(events, after)
        if ended is None:
            self.notes.append(f"{name}: the run did not end within {PROBE_SECONDS:.0f} s")
            return None
        pages = [(ended + 1.2, "tap 540 200"), (ended + 1.4, "tap 540 200")]
        _, panel, _, code = self.probe(ended + 1.65, script + pages, name + "-panel", dump=True)
        if code != 0:
            return None
        actions = [c["action"] for c in controls(panel) if c["action"].startswith("EndGame.")]
        if not actions:  # a test flight's end is a tap back to the hangar
            return [(ended + 1.2, "tap 540 200")], ended + 1.2, "Menu"
        choices = [a for a in actions if (a == "EndGame.Menu()") == want_menu
                   and a != "EndGame.ChangeDifficulty()"]
        if not choices:
            choices = actions
        action = self.rng.choice(choices)
        return pages + [(ended + 1.6, "tap-ui " + action)], ended + 1.6, action

    def play(self):
        self.set_up()
        script = self.random_taps(0.5, 20.0, self.rng.randrange(0, 6))
        first = self.through_panel(script, 0.0, "run1", want_menu=False)
        end = PROBE_SECONDS
        if first:
            taps, tapped, action = first
            script += taps
            self.notes.append(action)
            end = tapped + 8.0
            if action != "Menu" and action != "EndGame.Menu()":
                second = self.through_panel(script, tapped + 0.1, "run2", want_menu=True)
                if second:
                    taps, tapped, action = second
                    script += taps
                    self.notes.append(action)
                    end = tapped + 8.0
            # On the menu, random taps on its visible controls.
            for i in range(self.rng.randrange(1, 5)):
                x, y = self.rng.choice(self.menu_controls)["centre"]
                script.append((end + 1.0 + i, f"tap {x:.0f} {y:.0f}"))
            end += 6.0
        events, _, peaks, code = self.run(self.args(end, script), "game")
        scenes = [e["name"] for e in events if e.get("event") == "scene"]
        self.notes.append(" > ".join(scenes))
        check_growth(peaks)
        return scenes, code


# Whether the scenes went through these in this order (a name ending in _ is a prefix).
def follows(scenes, steps):
    at = 0
    for scene in scenes:
        step = steps[at]
        if scene == step or (step.endswith("_") and scene.startswith(step)):
            at += 1
            if at == len(steps):
                return True
    return False


def read_events(path):
    events = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                try:
                    events.append(json.loads(line))
                except json.JSONDecodeError:
                    pass
    return events


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, json.JSONDecodeError):
        return None


def controls(dump):
    found = []
    for element in (dump or {}).get("elements", []):
        if element.get("kind") == "button" and element.get("interactable"):
            r = element["rect"]
            element["centre"] = (r["x"] + r["width"] / 2, r["y"] + r["height"] / 2)
            found.append(element)
    return found


# When a run that started after `after` ended: the pilot level's XP credited on the panel,
# or the aircraft's explosion (a test flight credits none).
def end_time(events, after):
    loaded = None
    for e in events:
        if e.get("event") == "scene" and e["name"].startswith("Race_") and e["time"] >= after:
            loaded = e["time"] if loaded is None else loaded
        if loaded is None:
            continue
        if (e.get("event") == "store" and e.get("key") == "Xp") or (
                e.get("event") == "sound" and e.get("source") == "PlayerRig/Explosion/ExplosionSound"):
            return e["time"]
    return None


# Samples the process's resident memory (kB) until it exits; kills it when it runs too long
# (its exit code is then None).
def watch_memory(process):
    samples = []
    started = time.monotonic()
    ticks = os.sysconf("SC_CLK_TCK")
    while process.poll() is None:
        if time.monotonic() - started > WALL_TIMEOUT or cpu_seconds(process, ticks) > CPU_TIMEOUT:
            process.kill()
            process.wait()
            process.returncode = None
            return None
        try:
            with open(f"/proc/{process.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        samples.append(int(line.split()[1]))
        except OSError:
            pass
        time.sleep(0.1)
    return samples


def cpu_seconds(process, ticks):
    try:
        with open(f"/proc/{process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime
    except (OSError, IndexError, ValueError):
        return 0.0


def check_growth(samples):
    if not samples or len(samples) < 20:
        return
    first = max(samples[: len(samples) // 3])
    last = max(samples[-len(samples) // 10:])
    if last > first * GROWTH_FACTOR + GROWTH_SLACK_KB:
        raise Failure(f"memory grew from {first} kB to {last} kB over the game")


def play_one(binary, root, index, base_seed, keep):
    folder = tempfile.mkdtemp(prefix=f"game{index:04d}-", dir=root)
    game = Game(binary, folder, index, base_seed * 100003 + index)
    try:
        scenes, code = game.play()
        if not keep:
            shutil.rmtree(folder)
        return index, None, game.notes, scenes, code
    except Failure as failure:
        return index, str(failure) + f" (kept in {folder})", game.notes, [], None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("games", type=int)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--keep", action="store_true", help="keep every game's folder")
    options = parser.parse_args()

    global AIRCRAFT, MAP_STYLES
    content = os.path.join(os.path.dirname(options.binary), "..", "assets", "content")
    AIRCRAFT = [a["name"] for a in json.load(open(os.path.join(content, "aircraft.json")))["aircraft"]]
    MAP_STYLES = len(json.load(open(os.path.join(content, "map_styles.json")))["styles"])

    root = tempfile.mkdtemp(prefix="aerodash-soak-")
    print(f"soak: {options.games} games, seed {options.seed}, {options.jobs} at a time, in {root}")
    started = time.monotonic()
    failures = 0
    chained = 0
    tests = 0
    refused = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        futures = [pool.submit(play_one, options.binary, root, i, options.seed, options.keep)
                   for i in range(options.games)]
        for future in concurrent.futures.as_completed(futures):
            index, failure, notes, scenes, code = future.result()
            if failure:
                failures += 1
            elif code:
                refused += 1
            elif follows(scenes, ["Race_", "LoadingScreen", "Race_", "LoadingScreen", "Menu"]):
                chained += 1
            elif follows(scenes, ["Race_TestAircraft", "LoadingScreen", "Menu"]):
                tests += 1
            status = "FAIL " + failure if failure else ("refused" if code else "ok")
            print(f"game {index}: {status}: {' | '.join(notes)}", flush=True)
    minutes = (time.monotonic() - started) / 60
    print(f"soak: {options.games} games in {minutes:.1f} min: {failures} failed, "
          f"{chained} flew a run, its panel and the loading screen into a second run and back "
          f"to the menu, {tests} a test flight back to the hangar, {refused} stopped with a "
          f"message")
    if failures == 0 and not options.keep:
        shutil.rmtree(root, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
