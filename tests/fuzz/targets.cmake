# The fuzz targets, each named after the parser it feeds; corpus/<name without
# "fuzz_"> holds its seeds.
set(VELMORA_FUZZ_TARGETS
  fuzz_record_row fuzz_playlist_track_ids fuzz_stored_date
  fuzz_ytdlp_search fuzz_ytdlp_manifest fuzz_innertube_search
  fuzz_update_manifest fuzz_version_compare
  fuzz_safe_file_name fuzz_duration_text fuzz_settings_ini fuzz_media_tags)
