function f() { return 1; }
var x = f();
