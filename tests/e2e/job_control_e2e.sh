# SIGTSTP from outside (raw mode has ISIG off, so not from the keys) puts the
# terminal back and stops the program; `fg` switches raw mode and the screen
# modes on again and draws everything anew.
source "$(dirname "$0")/harness.sh"

# A shell with job control, as a user's is: when the program stops, it saves
# the terminal's state and clears the screen, then waits for `go` to bring
# the program back with `fg`.
E2E_SHELL=/bin/bash
E2E_RUN='set -m
./vortelo 2> stderr.txt
echo $? > stopped.status
stty -g > stty.stopped
printf "\033[2J"
while [ ! -e go ]; do sleep 0.05; done
fg > /dev/null'
e2e_start "$1" 100 40
e2e_wait_for " matches "
e2e_type "ka"
e2e_wait_for "> ka "

kill -s TSTP "$(e2e_pid)"
end=$((SECONDS + E2E_DEADLINE))
while [[ ! -s "$E2E_DIR/stty.stopped" ]]; do
  ((SECONDS >= end)) && e2e_fail "SIGTSTP did not stop the program"
  sleep 0.05
done
[[ "$(cat "$E2E_DIR/stopped.status")" == 148 ]] ||
  e2e_fail "the shell saw status $(cat "$E2E_DIR/stopped.status"), not a stop by SIGTSTP"
e2e_expect_restored "$E2E_DIR/stty.stopped"

touch "$E2E_DIR/go"
# The shell's clear emptied the screen: only a whole new frame brings the
# panes back, on the alternate screen with mouse reporting.
e2e_wait_for " matches " "> ka " "(ctrl+f or click here to fullscreen)"
[[ "$(e2e_modes)" == 11010 ]] || e2e_fail "modes after fg: $(e2e_modes)"
# Raw mode again: keys arrive one by one, unechoed.
e2e_type "la"
e2e_wait_for "> kala "
e2e_keys Escape
e2e_wait_exit 0
