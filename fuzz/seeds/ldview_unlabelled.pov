//  LDView Copyright (C) 2026 Travis Cobbs & Peter Bartfai
//  https://example.org/
//  Tue Dec 15 17:04:09 2026
//  car.ldr
#declare LDX_car_dot_ldr = union {
	object {
		LDX_3001_dot_dat
		LDXSeamMatrix(80, 28, 40, 0, 10, 0)
		matrix <1,0,0,0,1,0,0,0,1,0,-24,0>
	}
}
object {
	LDX_car_dot_ldr
}
