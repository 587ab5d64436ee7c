# Sourced by the end-to-end and browser rings: the short word list they play on (the words of at
# most four letters, so that a turn's search and play stay quick) and the window's settings that
# name it. Expects bin and work set.

# Writes $work/short.dat.
write_short_word_list() {
  awk 'length($0) <= 4' "$bin/dictionary.dat" >"$work/short.dat"
}

# Usage: write_window_settings CONFIG_HOME. The window started with XDG_CONFIG_HOME=CONFIG_HOME
# loads the short list.
write_window_settings() {
  mkdir -p "$1/Tavrin Pello"
  printf '[Software\\Tavrin Pello]\nDictionarySource=%s\n' "$work/short.dat" >"$1/Tavrin Pello/settings.ini"
}
