# A signal that ends the program puts the terminal back as Esc does: the
# settings from before, mouse reporting off, the normal screen, the cursor
# shown. Raw mode has ISIG off, so these come from kill, not from keys.
source "$(dirname "$0")/harness.sh"
e2e_start "$1" 100 40

# signal, exit status (any: a crash ends as the action before ours says,
# which a sanitizer build turns into its own report and status).
cases=(
  "TERM 143"
  "HUP 129"
  "INT 130"
  "QUIT 131"
  "SEGV any"
  "ABRT any"
)
for c in "${cases[@]}"; do
  read -r sig want <<<"$c"
  e2e_wait_for " matches "
  # Alternate screen, any-motion mouse reporting in SGR form, cursor hidden.
  [[ "$(e2e_modes)" == 11010 ]] || e2e_fail "modes before SIG$sig: $(e2e_modes)"
  kill -s "$sig" "$(e2e_pid)"
  end=$((SECONDS + E2E_DEADLINE))
  while [[ ! -f "$E2E_DIR/status" ]]; do
    ((SECONDS >= end)) && e2e_fail "SIG$sig did not end the program"
    sleep 0.05
  done
  status=$(cat "$E2E_DIR/status")
  if [[ "$want" == any ]]; then
    [[ "$status" != 0 ]] || e2e_fail "SIG$sig: exit status 0"
  else
    [[ "$status" == "$want" ]] || e2e_fail "SIG$sig: exit status $status, expected $want"
  fi
  e2e_expect_restored
  e2e_restart
done

# A reader of standard output that goes away: the next frame cannot be
# written, which is an error reported once the terminal is back.
e2e_restart_with() {
  E2E_RUN=$1
  e2e_restart
  unset E2E_RUN
}
e2e_restart_with '{ ./vortelo 2> stderr.txt; echo $? > piped.status; } | head -c 100; (exit "$(cat piped.status)")'
end=$((SECONDS + E2E_DEADLINE))
while [[ ! -f "$E2E_DIR/status" ]]; do
  ((SECONDS >= end)) && e2e_fail "the program did not see its reader go"
  e2e_type k
  sleep 0.2
done
status=$(cat "$E2E_DIR/status")
[[ "$status" == 1 ]] || e2e_fail "broken pipe: exit status $status, expected 1"
grep -qF "Error: writing to standard output: Broken pipe" "$E2E_DIR/stderr.txt" ||
  e2e_fail "broken pipe: no error report"
e2e_expect_restored
