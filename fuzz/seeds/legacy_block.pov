// Input file: car.dat
#declare car_dot_dat = union {
	object { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }
	// comment
	object { _12_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,0,0> matrix <0,0,-1,0,1,0,1,0,0,20,-8,40> texture { Color4 } }
}
