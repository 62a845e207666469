# Divider drags write "vortelo.toml" beside the program, the next start reads
# it back, and a resize lays the panes out again.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

# Row 0: the search box from column 0, the entry pane from column 40.
e2e_wait_row 0 '^┌.{38}┐┌ entry '
[[ ! -e "$E2E_DIR/vortelo.toml" ]] || e2e_fail "a layout file exists before any drag"

# The column divider follows the pointer to column 59: 60 % of 100 columns.
e2e_press 40 10
e2e_drag 50 10
e2e_drag 59 10
e2e_release 59 10
e2e_wait_row 0 '^┌.{58}┐┌ entry '

# The lists divider: the inflections list from row 10 (matches_pct 21).
e2e_press 10 24
e2e_drag 10 10
e2e_release 10 10
e2e_wait_row 10 '^┌ infl'
e2e_wait_row 9 '^└'

expected=$'# vortelo layout, written automatically. Safe to delete.\nleft_pct = 60\nmatches_pct = 21'
[[ "$(cat "$E2E_DIR/vortelo.toml")" == "$expected" ]] ||
  e2e_fail "layout file: $(cat "$E2E_DIR/vortelo.toml")"
[[ ! -e "$E2E_DIR/home/.config" ]] || e2e_fail "the home location was written"

e2e_keys Escape
e2e_wait_exit 0

# The next start lays the panes out from the file.
e2e_restart
e2e_wait_row 0 '^┌.{58}┐┌ entry '
e2e_wait_row 10 '^┌ infl'

# A resize draws at the new size with the same percentages: 48 of 80 columns.
e2e_resize 80 24
e2e_wait_row 0 '^┌.{46}┐┌ entry '
e2e_wait_row 23 '^└.{46}┘└.{30}┘$'

e2e_keys Escape
e2e_wait_exit 0
