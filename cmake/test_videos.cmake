# Short clips for the video tests, made with FFmpeg's own encoders at build time. The picture is red at the top left
# and green at the bottom right, on blue, so that a flipped or mirrored frame shows.
find_program(FFMPEG ffmpeg REQUIRED)
set(TEST_VIDEOS ${PROJECT_BINARY_DIR}/test_videos)
set(picture "color=c=blue:s=640x360:r=30:d=2,drawbox=x=0:y=0:w=320:h=180:color=red:t=fill,drawbox=x=320:y=180:w=320:h=180:color=lime:t=fill")
set(quiet -hide_banner -loglevel error -y)
add_custom_command(
  OUTPUT ${TEST_VIDEOS}/clip.mp4 ${TEST_VIDEOS}/silent.mp4 ${TEST_VIDEOS}/no_frames.mkv ${TEST_VIDEOS}/sound_only.m4a
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEST_VIDEOS}
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -f lavfi -i sine=frequency=440:duration=2 -c:v mpeg4 -q:v 2
          -pix_fmt yuv420p -c:a aac -shortest ${TEST_VIDEOS}/clip.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -c:v mpeg4 -q:v 2 -pix_fmt yuv420p ${TEST_VIDEOS}/silent.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -frames:v 0 -c:v mpeg4 ${TEST_VIDEOS}/no_frames.mkv
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i sine=frequency=440:duration=1 -c:a aac ${TEST_VIDEOS}/sound_only.m4a
  COMMENT "Encoding the test videos" VERBATIM)
add_custom_target(test_videos DEPENDS ${TEST_VIDEOS}/clip.mp4)
