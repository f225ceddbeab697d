#pragma once

// Whether the reading at start got as far as the two switches. A reading that stopped at a
// faulty value leaves them false although nobody chose so; the exit then keeps the stored
// texts instead of turning the switches off.
extern bool AssociateRead;
extern bool SaveWindowRead;
