# Typing, the two lists, Tab, Up/Down, Enter on both lists, fullscreen entry.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

e2e_wait_for " vortelo 36 · 8 · ctrl+l: legal " " matches " " inflections " \
  " entry (ctrl+f or click here to fullscreen) "

e2e_type "tal"
e2e_wait_for "> tal" "talo" "talous" "talon  ~> talo" "talouden  ~> talous" "house" "building"

# Up and Down move the selection of the matches list and the entry follows.
e2e_keys Down
e2e_wait_for "economy" "household"
e2e_wait_gone "house "
e2e_keys Up
e2e_wait_for "house"

# Tab moves to the inflections list; Enter on a row searches its base word.
e2e_keys Tab Down Down Down
e2e_wait_for "economy"
e2e_keys Enter
e2e_wait_for "> talous"
e2e_wait_gone "talon  ~> talo"

# Enter on the matches list empties the query and puts the entry aside.
e2e_keys Enter
e2e_wait_row 1 '^│> +│'
e2e_wait_for "economy"

# Ctrl+F to the fullscreen entry and back.
e2e_type "kala"
e2e_wait_for "fish"
e2e_keys C-f
e2e_wait_for " entry (ctrl+f, click here, enter, or type to return) " "fish"
e2e_wait_gone " matches "
e2e_keys C-f
e2e_wait_for " entry (ctrl+f or click here to fullscreen) " " matches "

# Typing leaves the fullscreen entry before the character is added.
e2e_keys C-f
e2e_wait_for " entry (ctrl+f, click here, enter, or type to return) "
e2e_type "t"
e2e_wait_for "> kalat" " matches " "kalat  ~> kalastaa"

e2e_keys Escape
e2e_wait_exit 0
