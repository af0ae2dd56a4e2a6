#version 3.7;

global_settings {
  assumed_gamma 1.0
}

#declare lc_Black = texture { pigment { rgb <0.019608, 0.074510, 0.113725> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Light_Bluish_Gray = texture { pigment { rgb <0.627451, 0.647059, 0.662745> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Main_Colour = texture { pigment { rgb <1.000000, 1.000000, 0.501961> } finish { ambient 0.1 phong 0.2 phong_size 20 } }
#declare lc_Mystery_Red = texture { pigment { rgb <0.800000, 0.100000, 0.050000> } finish { ambient 0.1 phong 0.2 phong_size 20 } }

#declare lc_3005_dat = mesh {
  smooth_triangle { <0., 0., 0.>, <0., 0., 1.>, <1., 0., 0.>, <0., 0., 1.>, <0., 1., 0.>, <0., 0., 1.> }
}

#declare lc_3005_dat_clear = lc_3005_dat

camera {
  perspective
  right x * image_width / image_height
  location <-2.01388, 2.01388, 1.56694>
  look_at <0, 0, 0.56>
}

background { color rgb <1, 1, 1> }

object {
 lc_3005_dat
 texture { lc_Black }
 matrix <-1.0000, -0.0000, -0.0000, -0.0000, -1.0000, -0.0000, 0.0000, 0.0000, 1.0000, -0.4000, -1.2000, -8.6400>
}
object {
 lc_3005_dat_clear
 texture { lc_Light_Bluish_Gray }
 matrix <0.0000, -1.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 1.2000, 0.8000, 0.3200>
}
object {
 lg_0313
 texture { lg_bluish_grey }
 matrix <-0.7071, -0.7071, 0.0000, 0.7071, -0.7071, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 1.2345, 0.0000>
}
object {
 lc_3062B
 texture { lc_Mystery_Red }
 matrix <-0.9659, -0.2588, 0.0000, 0.2588, -0.9659, 0.0000, 0.0000, 0.0000, 1.0000, -0.1601, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Mystery_Red }
 matrix <-0.8660, -0.5000, 0.0000, 0.5000, -0.8660, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Main_Colour }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0001, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lg_pearl_gold }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
object {
 lc_3005_dat
 texture { lc_Unknown }
 matrix <-1.0000, 0.0000, 0.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000>
}
