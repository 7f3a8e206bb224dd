# The module's stack pointer and its bounds. Every write of __stack_pointer is checked against
# __port_stack_base / __port_stack_end by the translated code (tools/split_module_c.py), so these
# functions need no check of their own.

.globaltype __stack_pointer, i32
.globaltype __port_stack_base, i32
__port_stack_base:
.globaltype __port_stack_end, i32
__port_stack_end:

.globl port_stack_set_bounds
port_stack_set_bounds:
  .functype port_stack_set_bounds (i32, i32) -> ()
  local.get 0
  global.set __port_stack_base
  local.get 1
  global.set __port_stack_end
  end_function

.globl port_stack_base
port_stack_base:
  .functype port_stack_base () -> (i32)
  global.get __port_stack_base
  end_function

.globl port_stack_end
port_stack_end:
  .functype port_stack_end () -> (i32)
  global.get __port_stack_end
  end_function

.globl guest_stack_alloc
.export_name guest_stack_alloc, guest_stack_alloc
guest_stack_alloc:
  .functype guest_stack_alloc (i32) -> (i32)
  .local i32
  global.get __stack_pointer
  local.get 0
  i32.sub
  i32.const -16
  i32.and
  local.tee 1
  global.set __stack_pointer
  local.get 1
  end_function

.globl guest_stack_get_current
.export_name guest_stack_get_current, guest_stack_get_current
guest_stack_get_current:
  .functype guest_stack_get_current () -> (i32)
  global.get __stack_pointer
  end_function

.globl guest_stack_restore
.export_name guest_stack_restore, guest_stack_restore
guest_stack_restore:
  .functype guest_stack_restore (i32) -> ()
  local.get 0
  global.set __stack_pointer
  end_function

.globl guest_stack_get_free
.export_name guest_stack_get_free, guest_stack_get_free
guest_stack_get_free:
  .functype guest_stack_get_free () -> (i32)
  global.get __stack_pointer
  global.get __port_stack_end
  i32.sub
  end_function
