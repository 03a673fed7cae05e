// The source the precompiled-header targets build their header with.
