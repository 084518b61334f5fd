#!/usr/bin/env bash
# Soak run of the field logger against tr72k-sim on a pseudo-terminal.
#
# For MINUTES (default 10) the simulator sends 10 records a second while
# `noise` and `hangup` commands reach it on a fixed schedule, and rec72krt is
# killed with SIGKILL KILLS times (default 50) at random moments, started
# again after each kill on a new file. The logger's keys come through its
# stdin, one short wait always queued, with a snapshot every half second;
# when a hangup has put it back in the SETUP MENU the keys start LOGGING
# again. Afterwards, for every file:
#   - it holds at least the readings the last whole snapshot counted
#     ("in File:") and at most a few more (those taken after it);
#   - every record ends in CR LF and every reading record is whole;
#   - "Enter Data Files" of vel72krt takes all of its readings.
# Prints the figures and exits non-zero when a check failed.
#
#   soak-logger.sh [BUILD_DIR] [MINUTES] [KILLS]   (default build/dev, 10, 50)
#   SEED=N fixes the random kill moments; KEEP=1 keeps the work folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/dev}" && pwd)
export SOAK_APPS=$build/apps SOAK_MINUTES=${2:-10} SOAK_KILLS=${3:-50}
export SOAK_WORK=$(mktemp -d /tmp/soak-logger.XXXXXX)
for program in rec72krt vel72krt tr72k-sim; do
  [ -x "$SOAK_APPS/$program" ] || { echo "soak-logger: no $SOAK_APPS/$program" >&2; exit 2; }
done
status=0
python3 - <<'EOF' || status=$?
import fcntl, os, random, re, signal, subprocess, sys, termios, time

apps = os.environ["SOAK_APPS"]
work = os.environ["SOAK_WORK"]
minutes = float(os.environ["SOAK_MINUTES"])
kills = int(os.environ["SOAK_KILLS"])
rng = random.Random(int(os.environ.get("SEED", str(int(time.time())))))
total_s = minutes * 60
noise_every_s, hangup_every_s = 7.0, 41.0   # schedule of the simulator's faults

def unread(pipe):
    import array
    n = array.array("i", [0])
    fcntl.ioctl(pipe.fileno(), termios.FIONREAD, n)
    return n[0]

values = os.path.join(work, "values.txt")
with open(values, "w") as f:
    for k in range(1, 100001):
        f.write("%d %.4f\n" % (k % 5000 + 1, (k % 5000 + 1) * 0.0288))
sim_log = open(os.path.join(work, "sim.log"), "w")
sim = subprocess.Popen([os.path.join(apps, "tr72k-sim"), "--link", os.path.join(work, "com1"),
                        "--values", values, "--rate", "10"],
                       stdin=subprocess.PIPE, stdout=sim_log, stderr=subprocess.STDOUT,
                       cwd=work, text=True)
for _ in range(100):
    if os.path.islink(os.path.join(work, "com1")):
        break
    time.sleep(0.1)
else:
    sys.exit("tr72k-sim did not start")

def sim_command(text):
    sim.stdin.write(text + "\n")
    sim.stdin.flush()

setup_keys = ('Enter "F" "N" "%s" Enter Enter "A" "10" Enter Enter Enter '
              '"L1" Enter "N" "100" Enter Enter "Y" Space wait:0.5 Space')
end_keys = 'Space Esc Esc "Y" Down Down Down Down Down Enter'

def last_snapshot(dumps):
    """Text of the newest snapshot whose image is there (so its text is whole)."""
    best, best_n = None, -1
    for name in os.listdir(dumps):
        m = re.fullmatch(r"s(\d+)\.png", name)
        if m and int(m.group(1)) > best_n:
            best, best_n = name, int(m.group(1))
    if best is None:
        return None
    with open(os.path.join(dumps, best[:-4] + ".txt"), errors="replace") as f:
        return f.read()

def counted(screen):
    at = screen.find("in File:") if screen else -1
    return int(screen[at + 8:at + 13]) if at >= 0 else None

def most_counted(dumps):
    """The highest "in File:" count of the run's whole snapshots: the count
    never falls, and the last snapshot may show the SETUP MENU (no count)."""
    best = None
    for name in os.listdir(dumps):
        if re.fullmatch(r"s\d+\.png", name):
            with open(os.path.join(dumps, name[:-4] + ".txt"), errors="replace") as f:
                n = counted(f.read())
            if n is not None and (best is None or n > best):
                best = n
    return best

runs = []
start = time.monotonic()
next_noise, next_hangup = noise_every_s, hangup_every_s
noises = hangups = 0
slices = sorted(rng.uniform(0, total_s) for _ in range(kills))
for index in range(kills + 1):
    name = "S%03d" % index
    dumps = os.path.join(work, "dumps", name)
    os.makedirs(dumps)
    out = open(os.path.join(dumps, "rec.out"), "w")
    rec = subprocess.Popen([os.path.join(apps, "rec72krt"), "--headless", "--clock", "real",
                            "--com1", os.path.join(work, "com1"), "--keys", "-", "--dump", dumps],
                           stdin=subprocess.PIPE, stdout=out, stderr=subprocess.STDOUT,
                           cwd=work, text=True)
    def keys(text):
        rec.stdin.write(text + "\n")
        rec.stdin.flush()
    keys(setup_keys % name)
    last = index == kills
    until = start + (total_s if last else slices[index])
    snap, restarts, restarted_at = 0, 0, -10.0
    while time.monotonic() < until:
        now = time.monotonic() - start
        if now >= next_noise:
            sim_command("noise %d" % rng.randint(1, 60))
            noises += 1
            next_noise += noise_every_s
        if now >= next_hangup:
            # A short one the logger rides over, a long one that sends it to SETUP.
            sim_command("hangup %d" % (1 if hangups % 2 == 0 else 4))
            hangups += 1
            next_hangup += hangup_every_s
        if unread(rec.stdin) == 0:
            snap += 1
            keys("wait:0.25 snap:s%d" % snap)
            screen = last_snapshot(dumps)
            if (screen and "SETUP MENU" in screen and "enter File" in screen and snap > 8
                    and now - restarted_at > 3):
                # Back in SETUP after a hangup: the open file goes on logging.
                keys("Space wait:0.5 Space")
                restarts += 1
                restarted_at = now
        time.sleep(0.05)
    screen = last_snapshot(dumps)
    if last:
        keys(end_keys)
        rec.stdin.close()
        try:
            code = rec.wait(30)
        except subprocess.TimeoutExpired:
            rec.kill()
            code = "hang"
    else:
        rec.send_signal(signal.SIGKILL)
        rec.wait()
        code = "killed"
    out.close()
    runs.append({"name": name, "shown": most_counted(dumps), "last": counted(screen),
                 "restarts": restarts, "code": code,
                 "seconds": time.monotonic() - start})
sim_command("quit")
sim.wait(10)

def records(path):
    data = open(path, "rb").read()
    parts = data.split(b"\r\n")
    return [p.decode("latin-1") for p in parts[:-1]], parts[-1] == b""

failures = []
total_readings = total_shown = files = 0
for run in runs:
    path = os.path.join(work, run["name"] + ".K72")
    if not os.path.exists(path):
        if run["shown"]:
            failures.append("%s: no file, %d readings shown" % (run["name"], run["shown"]))
        continue
    files += 1
    lines, whole = records(path)
    if not whole:
        failures.append("%s: the last record is cut" % run["name"])
    readings = [r for r in lines if r[:1] in ("S", "R", "N")]
    bad = [r for r in readings if len(r) != 34]
    if bad:
        failures.append("%s: partial readings %r" % (run["name"], bad[:3]))
    others = [r for r in lines if r[:1] not in ("S", "R", "N", "T", "L")]
    if others:
        failures.append("%s: unknown records %r" % (run["name"], others[:3]))
    shown = run["shown"] or 0
    total_readings += len(readings)
    total_shown += shown
    # Never fewer than counted; when the last snapshot shows the count, at
    # most the few taken after it (snapshots 0.25 s apart, at most 10 a second).
    if len(readings) < shown or (run["last"] is not None and len(readings) > shown + 6):
        failures.append("%s: %d readings in the file, %d shown" % (run["name"], len(readings), shown))
    run["file"] = len(readings)
    if not readings:
        continue
    dumps = os.path.join(work, "dumps", run["name"])
    entered = subprocess.run([os.path.join(apps, "vel72krt"), "--headless", "--clock", "virtual",
                              "--keys", "-", "--dump", dumps], cwd=work, text=True,
                             input='Enter "%s" Enter Enter Enter Enter snap:entered\n' % run["name"],
                             capture_output=True, timeout=60)
    screen = open(os.path.join(dumps, "entered.txt"), errors="replace").read()
    lines_in_file = sum(1 for r in lines if r.startswith("L"))
    want = "Entered %d profile lines containing %d data points" % (lines_in_file, len(readings))
    if want not in screen:
        failures.append("%s: vel72krt did not show %r" % (run["name"], want))

elapsed = runs[-1]["seconds"]
print("soak: %.0f s, %d runs (%d killed with SIGKILL), %d files, %d noise and %d hangup commands"
      % (elapsed, len(runs), kills, files, noises, hangups))
print("soak: %d readings on disk, %d counted by the last snapshots; %d returns to LOGGING after a hangup"
      % (total_readings, total_shown, sum(r["restarts"] for r in runs)))
print("soak: last run ended with %s" % runs[-1]["code"])
for failure in failures:
    print("FAIL " + failure)
if runs[-1]["code"] != 0:
    failures.append("last run")
print("soak: %s" % ("every check passed" if not failures else "%d checks failed" % len(failures)))
sys.exit(1 if failures else 0)
EOF
[ -n "${KEEP:-}" ] && echo "kept $SOAK_WORK" >&2 || rm -rf "$SOAK_WORK"
exit $status
