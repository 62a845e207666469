# A 100 KB paste arrives as 100,000 key presses. It is handled in moments,
# not minutes, and the search box still shows the front of the query.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40
e2e_wait_for " matches "

# Ctrl+L at the end opens the documents viewer only once every pasted
# character before it has been handled.
head -c 100000 /dev/zero | tr '\0' 'a' >"$E2E_DIR/paste.txt"
printf '\014' >>"$E2E_DIR/paste.txt"
start=$SECONDS
e2e_paste "$E2E_DIR/paste.txt"
# A generous deadline: it guards against minutes, it times nothing.
E2E_DEADLINE=60 e2e_wait_for " Vortelo License Agreement  ·  Tab: next document  ·  Esc: close "
echo "100 KB paste handled in about $((SECONDS - start)) s"

e2e_keys Escape
e2e_wait_row 1 "^│> a{36}│"

# Deleting all but ten of them again, as pasted Backspace bytes.
head -c 99990 /dev/zero | tr '\0' '\177' >"$E2E_DIR/paste.txt"
printf '\014' >>"$E2E_DIR/paste.txt"
start=$SECONDS
e2e_paste "$E2E_DIR/paste.txt"
E2E_DEADLINE=60 e2e_wait_for " Vortelo License Agreement  ·  Tab: next document  ·  Esc: close "
echo "100 KB of Backspace handled in about $((SECONDS - start)) s"
e2e_keys Escape
e2e_wait_row 1 "^│> a{10} {26}│"

e2e_keys Escape
e2e_wait_exit 0
