# Drives the program in a detached tmux session of a fixed size, as a user
# would: keys and mouse sequences go in through tmux, the screen comes back
# through capture-pane. Sourced by each end-to-end test script.
#
# Every wait polls the screen against a deadline, so that a slow (sanitizer)
# build only waits longer and nothing depends on fixed sleeps.

set -euo pipefail

E2E_DEADLINE=${E2E_DEADLINE:-30}  # seconds an expected screen may take to appear
# Characters, not bytes, in string lengths (screen columns of the box lines).
export LC_ALL=C.UTF-8

# e2e_start BINARY [COLS ROWS]: copies the program into a fresh directory (so
# that its layout file lands there) and starts it in a new tmux server.
e2e_start() {
  local binary=$1 cols=${2:-100} rows=${3:-40}
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vortelo-e2e.XXXXXX")
  E2E_SOCKET="vortelo-e2e-$$-${RANDOM}"
  trap e2e_cleanup EXIT
  mkdir -p "$E2E_DIR/home"
  cp "$binary" "$E2E_DIR/vortelo"
  E2E_SIZE="$cols $rows"
  e2e_launch
}

# e2e_launch: (re)starts the copied program; the wrapper records the terminal
# settings before and after the run, and the exit status. E2E_RUN, when set,
# is the shell text that runs the program in place of the plain command
# (its status is the one recorded), and E2E_SHELL the shell that runs it.
e2e_launch() {
  local cols rows
  read -r cols rows <<<"$E2E_SIZE"
  rm -f "$E2E_DIR/status" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
  cat >"$E2E_DIR/run.sh" <<RUN
#!${E2E_SHELL:-/bin/sh}
cd "$E2E_DIR"
export HOME="$E2E_DIR/home"
stty -g > stty.before
${E2E_RUN:-./vortelo 2> stderr.txt}
echo \$? > status.tmp
stty -g > stty.after
mv status.tmp status
sleep 600
RUN
  chmod +x "$E2E_DIR/run.sh"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x "$cols" -y "$rows" -s e2e "$E2E_DIR/run.sh"
}

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  if [[ -n "${E2E_KEEP:-}" ]]; then
    echo "kept $E2E_DIR" >&2
  else
    rm -rf "$E2E_DIR"
  fi
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 || true
  echo "---- stderr ----" >&2
  cat "$E2E_DIR/stderr.txt" >&2 2>/dev/null || true
  exit 1
}

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }

# Keys by tmux name (Tab, Up, Down, Enter, Escape, BSpace, C-f, C-Up ...).
e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }

# Text typed as it stands.
e2e_type() { tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$1"; }

# The contents of FILE pasted as a terminal pastes them: bytes as they stand
# (line feeds kept), not wrapped as a bracketed paste, which is never on.
e2e_paste() {
  tmux -L "$E2E_SOCKET" load-buffer "$1"
  tmux -L "$E2E_SOCKET" paste-buffer -r -t e2e
}

# Left-button mouse events in SGR form at a 0-based column and row.
e2e_press() { e2e_type $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"; }
e2e_drag() { e2e_type $'\e[<32;'"$(($1 + 1));$(($2 + 1))M"; }
e2e_release() { e2e_type $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"; }
e2e_click() {
  e2e_press "$1" "$2"
  e2e_release "$1" "$2"
}

e2e_resize() { tmux -L "$E2E_SOCKET" resize-window -t e2e -x "$1" -y "$2"; }

# e2e_wait_for TEXT...: until the screen holds every TEXT (fixed strings).
e2e_wait_for() {
  local end=$((SECONDS + E2E_DEADLINE)) screen t missing
  while :; do
    screen=$(e2e_screen 2>/dev/null || true)
    missing=
    for t in "$@"; do
      if ! grep -qF -- "$t" <<<"$screen"; then
        missing=$t
        break
      fi
    done
    [[ -z "$missing" ]] && return 0
    ((SECONDS >= end)) && e2e_fail "screen never showed '$missing'"
    sleep 0.05
  done
}

# e2e_wait_gone TEXT: until the screen no longer holds TEXT.
e2e_wait_gone() {
  local end=$((SECONDS + E2E_DEADLINE))
  while e2e_screen | grep -qF -- "$1"; do
    ((SECONDS >= end)) && e2e_fail "screen kept showing '$1'"
    sleep 0.05
  done
}

# e2e_wait_row N PATTERN: until screen row N (0-based) matches the
# extended regular expression PATTERN.
e2e_wait_row() {
  local end=$((SECONDS + E2E_DEADLINE)) line
  while :; do
    line=$(e2e_screen | sed -n "$(($1 + 1))p")
    grep -qE -- "$2" <<<"$line" && return 0
    ((SECONDS >= end)) && e2e_fail "row $1 never matched '$2' (last: '$line')"
    sleep 0.05
  done
}

# e2e_find TEXT [MIN_COLUMN]: prints "COLUMN ROW" (0-based) of the first
# place on the screen, row by row, where TEXT begins at MIN_COLUMN or right
# of it; fails when there is none.
e2e_find() {
  local text=$1 min=${2:-0} row=0 line rest prefix offset col
  while IFS= read -r line; do
    rest=$line
    offset=0
    while [[ "$rest" == *"$text"* ]]; do
      prefix=${rest%%"$text"*}
      col=$((offset + ${#prefix}))
      if ((col >= min)); then
        echo "$col $row"
        return 0
      fi
      rest=${rest:$((${#prefix} + 1))}
      offset=$((col + 1))
    done
    row=$((row + 1))
  done < <(e2e_screen)
  e2e_fail "'$text' is not on the screen from column $min"
}

# e2e_pid: the running program's process id.
e2e_pid() {
  local end=$((SECONDS + E2E_DEADLINE)) pid
  while :; do
    pid=$(pgrep -x -f ./vortelo -P "$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')" || true)
    [[ -n "$pid" ]] && break
    ((SECONDS >= end)) && e2e_fail "the program is not running"
    sleep 0.05
  done
  echo "$pid"
}

# e2e_modes: the terminal's modes as "alternate screen, mouse x3, cursor",
# 00001 on the normal screen with no mouse reporting and the cursor shown.
e2e_modes() {
  tmux -L "$E2E_SOCKET" display-message -p -t e2e \
    '#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{cursor_flag}'
}

# e2e_expect_restored [SETTINGS_FILE]: the terminal settings are those from
# before the run (or those in SETTINGS_FILE), and its modes as after a normal
# exit.
e2e_expect_restored() {
  local after=${1:-$E2E_DIR/stty.after}
  cmp -s "$E2E_DIR/stty.before" "$after" ||
    e2e_fail "terminal settings changed: $(cat "$E2E_DIR/stty.before") -> $(cat "$after")"
  # tmux may read the program's last bytes after the wrapper has already
  # seen it end: the modes get until the deadline to settle.
  local modes end=$((SECONDS + E2E_DEADLINE))
  while modes=$(e2e_modes) && [[ "$modes" != 00001 ]]; do
    ((SECONDS >= end)) && e2e_fail "terminal modes after exit: $modes (alternate, mouse x3, cursor)"
    sleep 0.05
  done
}

# e2e_wait_exit STATUS: until the program has ended, then checks its status,
# that it printed nothing and that the terminal settings are as before.
e2e_wait_exit() {
  local end=$((SECONDS + E2E_DEADLINE))
  while [[ ! -f "$E2E_DIR/status" ]]; do
    ((SECONDS >= end)) && e2e_fail "the program did not exit"
    sleep 0.05
  done
  local status
  status=$(cat "$E2E_DIR/status")
  [[ "$status" == "$1" ]] || e2e_fail "exit status $status, expected $1"
  if [[ "$1" == 0 ]]; then
    [[ ! -s "$E2E_DIR/stderr.txt" ]] || e2e_fail "the program wrote to standard error"
    e2e_expect_restored
  fi
}

# e2e_restart: ends the tmux server after an exit and starts the program anew
# in the same directory.
e2e_restart() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  e2e_launch
}
