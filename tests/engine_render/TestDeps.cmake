# The picture copies once more through the pixel loops built for any processor: a machine
# with AVX2 picks the other build by itself, so only this run shows the plain one's pixels.
add_test(NAME engine_render_plain_pixel_loops
         COMMAND test_engine_render --gtest_filter=*UprightCopy*:*TurnedCopy*:PixelLoops.*:SoftwareWindowCopy.*:FrameRedraw*)
set_tests_properties(engine_render_plain_pixel_loops PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;PLINKORA_PIXEL_LOOPS=plain")
