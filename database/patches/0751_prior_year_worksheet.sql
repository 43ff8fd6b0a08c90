-- The prior-year adjustments worksheet's right, held by each company's first administrator.
SELECT Main.SP_AddRights('[[472, 468, "کاربرگ تعديلات سنواتي", null]]');
