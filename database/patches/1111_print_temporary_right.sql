-- Printing a warehouse document still temporary (state 1) needs its own right.
SELECT Main.SP_AddRights('[[7056, 1053, "پرینت در وضعیت موقت", 4]]');
