# Short clips for the video tests, made with FFmpeg's own encoders at build time. The picture is red at the top left
# and green at the bottom right, on blue, so that a flipped or mirrored frame shows.
find_program(FFMPEG ffmpeg REQUIRED)
set(TEST_VIDEOS ${PROJECT_BINARY_DIR}/test_videos)
set(picture "color=c=blue:s=640x360:r=30:d=2,drawbox=x=0:y=0:w=320:h=180:color=red:t=fill,drawbox=x=320:y=180:w=320:h=180:color=lime:t=fill")
set(quiet -hide_banner -loglevel error -y)
# "silent_ten.mp4" is "silent.mp4" ten times as long; "loop.webm" is a second of a moving pattern in VP8, silent, for
# the video fuzz target's seeds.
string(REPLACE ":d=2," ":d=20," picture_ten "${picture}")
# Small pictures for the sound tests. "steps" is silent for its first second and a tone for its second; "long" is
# eight seconds at two frames a second, so that its sound runs far ahead of its next picture, with the index first,
# as the web serves it. "late_sound.mkv" has one key frame, its first, and sound from half a second after it on; it is
# in VP8, whose decoder makes nothing of a picture without its key frame.
set(small "color=c=blue:s=160x90")
set(second_half "aevalsrc=if(gte(t\\,1)\\,0.5*sin(2*PI*440*t)\\,0):s=44100:d=2")
add_custom_command(
  OUTPUT ${TEST_VIDEOS}/clip.mp4 ${TEST_VIDEOS}/silent.mp4 ${TEST_VIDEOS}/no_frames.mkv ${TEST_VIDEOS}/sound_only.m4a
         ${TEST_VIDEOS}/steps.mp4 ${TEST_VIDEOS}/long.mp4 ${TEST_VIDEOS}/loop.webm ${TEST_VIDEOS}/silent_ten.mp4
         ${TEST_VIDEOS}/late_sound.mkv
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEST_VIDEOS}
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -f lavfi -i sine=frequency=440:duration=2 -c:v mpeg4 -q:v 2
          -pix_fmt yuv420p -c:a aac -shortest ${TEST_VIDEOS}/clip.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -c:v mpeg4 -q:v 2 -pix_fmt yuv420p ${TEST_VIDEOS}/silent.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture_ten} -c:v mpeg4 -q:v 2 -pix_fmt yuv420p ${TEST_VIDEOS}/silent_ten.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${picture} -frames:v 0 -c:v mpeg4 ${TEST_VIDEOS}/no_frames.mkv
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i sine=frequency=440:duration=1 -c:a aac ${TEST_VIDEOS}/sound_only.m4a
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${small}:r=30:d=2 -f lavfi -i ${second_half} -c:v mpeg4 -pix_fmt yuv420p
          -c:a aac -shortest ${TEST_VIDEOS}/steps.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${small}:r=2:d=8 -f lavfi -i sine=frequency=440:duration=8 -c:v mpeg4
          -pix_fmt yuv420p -c:a aac -movflags +faststart -shortest ${TEST_VIDEOS}/long.mp4
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i ${small}:r=10:d=2 -itsoffset 0.5 -f lavfi -i sine=frequency=440:duration=1.5
          -c:v libvpx -g 1000 -pix_fmt yuv420p -c:a aac ${TEST_VIDEOS}/late_sound.mkv
  COMMAND ${FFMPEG} ${quiet} -f lavfi -i testsrc=s=160x90:r=15:d=1 -c:v libvpx -b:v 400k -pix_fmt yuv420p
          ${TEST_VIDEOS}/loop.webm
  COMMENT "Encoding the test videos" VERBATIM)
add_custom_target(test_videos DEPENDS ${TEST_VIDEOS}/clip.mp4)
