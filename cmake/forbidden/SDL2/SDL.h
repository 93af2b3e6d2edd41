// Only src/platform may use the host libraries; game layers go through plat::.
#error "SDL2/SDL.h is reserved to the platform layer (src/platform)"
