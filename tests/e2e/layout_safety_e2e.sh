# Saving the layout never writes through a symlink and never destroys the
# saved file when the write fails; an oversized file is not read.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

saved=$'# vortelo layout, written automatically. Safe to delete.\nleft_pct = 60\nmatches_pct = 60'
home_file=$E2E_DIR/home/.config/vortelo/vortelo.toml

# Drags the column divider from 40 % to 60 %; the release saves.
drag_to_60() {
  e2e_wait_row 0 '^┌.{38}┐┌ entry '
  e2e_press 40 10
  e2e_drag 59 10
  e2e_release 59 10
  e2e_wait_row 0 '^┌.{58}┐┌ entry '
}

wait_for_file() {
  local end=$((SECONDS + E2E_DEADLINE))
  until [[ -f "$1" ]]; do
    ((SECONDS >= end)) && e2e_fail "$1 was never written"
    sleep 0.05
  done
  sleep 0.2 # the write in flight, if any
}

# Only the layout file is left beside the program: no temporary files.
expect_no_leftovers() {
  local left
  left=$(cd "$E2E_DIR" && ls -A | grep -F vortelo.toml | grep -vx vortelo.toml || true)
  [[ -z "$left" ]] || e2e_fail "left behind: $left"
}

# A link to a private file elsewhere, and a link to nothing: neither is
# written through; the save goes to the home location instead.
mkdir -p "$E2E_DIR/elsewhere"
for target in private missing; do
  rm -rf "$E2E_DIR/home/.config" "$E2E_DIR/vortelo.toml" "$E2E_DIR/elsewhere"/*
  if [[ $target == private ]]; then
    printf 'keep me\n' >"$E2E_DIR/elsewhere/private"
    chmod 600 "$E2E_DIR/elsewhere/private"
  fi
  ln -s "$E2E_DIR/elsewhere/$target" "$E2E_DIR/vortelo.toml"
  e2e_restart
  drag_to_60
  wait_for_file "$home_file"
  [[ "$(cat "$home_file")" == "$saved" ]] || e2e_fail "home file: $(cat "$home_file")"
  [[ -L "$E2E_DIR/vortelo.toml" ]] || e2e_fail "the link to $target was replaced"
  if [[ $target == private ]]; then
    [[ "$(cat "$E2E_DIR/elsewhere/private")" == "keep me" ]] ||
      e2e_fail "written through the link: $(cat "$E2E_DIR/elsewhere/private")"
  else
    [[ ! -e "$E2E_DIR/elsewhere/missing" ]] || e2e_fail "a file was created through the dangling link"
  fi
  expect_no_leftovers
  e2e_keys Escape
  e2e_wait_exit 0
done

# No file may grow at all: every write fails (and raises SIGXFSZ, which is
# ignored). The saved file stays as it was and the program runs on.
rm -rf "$E2E_DIR/home/.config" "$E2E_DIR/vortelo.toml"
good=$'left_pct = 40\nmatches_pct = 60'
printf '%s\n' "$good" >"$E2E_DIR/vortelo.toml"
E2E_RUN='(ulimit -f 0; exec ./vortelo 2> stderr.txt)'
e2e_restart
unset E2E_RUN
drag_to_60
sleep 0.5 # the save, which leaves no trace to wait for
e2e_type "ka"
e2e_wait_for "> ka "
[[ "$(cat "$E2E_DIR/vortelo.toml")" == "$good" ]] ||
  e2e_fail "the failed save changed the file: $(cat "$E2E_DIR/vortelo.toml")"
[[ ! -e "$home_file" ]] || e2e_fail "a home file was left: $(cat "$home_file")"
expect_no_leftovers
e2e_keys Escape
e2e_wait_exit 0

# Over 64 KiB: not read at all, so the split stays 40/60 although the file
# begins with a valid setting.
{
  printf 'left_pct = 60\n'
  for _ in $(seq 1100); do printf '# %s\n' "$(printf '%060d' 0)"; done
} >"$E2E_DIR/vortelo.toml"
e2e_restart
e2e_wait_row 0 '^┌.{38}┐┌ entry '
e2e_keys Escape
e2e_wait_exit 0
