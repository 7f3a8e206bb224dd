// A routine of the port's runtime called directly, which a test may point at a recording version.
// The routine itself is called by name, never through its address (port_routine takes it), so no
// slot of the module's function table is made for it on this account: a slot number planted in
// game memory cannot lead where rule modules may not go.
#pragma once

template <typename F, F& Real>
struct port_direct;
template <typename R, typename... A, R (&Real)(A...)>
struct port_direct<R(A...), Real> {
  R (*stand_in)(A...);  // a test's recorder; null calls the routine itself
  R operator()(A... a) const { return stand_in ? stand_in(a...) : Real(a...); }
};
