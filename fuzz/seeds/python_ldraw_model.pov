#include "colors.inc"

// Part 3068B

#declare part3068B = union {
}

#declare scene = union {
object {
part3068B
  pigment { color rgb <0.7, 0.0, 0.0> }
matrix <0.000, 0.000, -1.000,
0.000, 1.000, 0.000,
1.000, 0.000, 0.000,
10.000, -8.000, -90.500>}
}

object { scene matrix <1,0,0, 0,-1,0, 0,0,1, 0,0,0> }
