# Box2D is the reference our physics is measured against; it is linked here and nowhere else.
find_package(box2d REQUIRED)
target_link_libraries(physics_crowd PRIVATE box2d::box2d)
