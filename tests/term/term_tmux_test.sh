#!/bin/sh
# Runs term_demo in a detached tmux session of fixed size: it must take over
# the screen (alternate screen, a drawn box), read keys and a mouse click sent
# by tmux, see a resize, quit on "q", and leave the terminal settings as
# they were.
set -eu

demo=$1
work=$(mktemp -d)
server="vortelo-term-test-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux_ capture-pane -p >&2 2>/dev/null || true
  echo "--- events:" >&2
  cat "$work/events" >&2 2>/dev/null || true
  exit 1
}

# Waits until the visible screen holds the text.
wait_for_screen() {
  i=0
  while ! tmux_ capture-pane -p | grep -qF -- "$1"; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || fail "screen never showed: $1"
    sleep 0.05
  done
}

tmux_ new-session -d -x 60 -y 12 \
  "stty -g > '$work/before'; '$demo' '$work/events' 2> '$work/stderr'; echo \$? > '$work/status'; stty -g > '$work/after'; sleep 60"

wait_for_screen "┌ demo ─"
wait_for_screen "size 60x12"
[ "$(tmux_ display-message -p '#{alternate_on}')" = 1 ] || fail "alternate screen not on"
[ "$(tmux_ display-message -p '#{cursor_flag}')" = 0 ] || fail "cursor not hidden"

tmux_ send-keys x
wait_for_screen "got key 'x'"
tmux_ send-keys C-Up
wait_for_screen "got key Ctrl+Up"
tmux_ send-keys Escape
wait_for_screen "got key Esc"
# An SGR mouse press as a terminal would send it.
tmux_ send-keys -H 1b 5b 3c 30 3b 35 3b 33 4d
wait_for_screen "got mouse Down Left 4,2"
tmux_ resize-window -x 50 -y 10
wait_for_screen "size 50x10"
grep -q "^resize 50x10$" "$work/events" || fail "no resize event"
tmux_ send-keys q

i=0
while [ ! -s "$work/after" ]; do
  i=$((i + 1))
  [ "$i" -lt 100 ] || fail "the demo did not exit"
  sleep 0.05
done
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"): $(cat "$work/stderr")"
cmp -s "$work/before" "$work/after" || fail "stty settings changed: $(cat "$work/before") -> $(cat "$work/after")"
[ "$(tmux_ display-message -p '#{alternate_on}')" = 0 ] || fail "alternate screen left on"
[ "$(tmux_ display-message -p '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
[ "$(tmux_ display-message -p '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting left on"
echo "PASS"
