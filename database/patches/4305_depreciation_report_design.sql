-- The depreciation report's template designer changes what every user prints: a right of its own under
-- the report, granted to each company's first administrator.
SELECT Main.SP_AddRights('[[3662, 3637, "طراحي گزارش", 4]]'::jsonb);
