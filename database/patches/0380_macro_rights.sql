-- The import templates and the data reception of the macro module are guarded by rights of their own, not
-- by the account-groups right their menu items once borrowed.
SELECT Main.SP_AddRights('[[7079, 7078, "تعریف الگو", 4], [7080, 7078, "دریافت اطلاعات", 4]]');
