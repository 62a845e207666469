# A dictionary that fails to load ends the program before it touches the
# terminal: "Error: " and the report on standard error, exit status 1.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

e2e_wait_exit 1
[[ "$(cat "$E2E_DIR/stderr.txt")" == "Error: invalid fst: FST error" ]] ||
  e2e_fail "standard error: $(cat "$E2E_DIR/stderr.txt")"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "terminal settings changed"
[[ -z "$(e2e_screen | tr -d ' \n')" ]] || e2e_fail "the program wrote to the terminal"
modes=$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{alternate_on}#{mouse_any_flag}')
[[ "$modes" == 00 ]] || e2e_fail "terminal modes: $modes"
