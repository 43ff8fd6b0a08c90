-- The import of persons' bank accounts from a workbook asks a right of its own (the import of persons asks
-- the new person's right, 664).
SELECT Main.SP_AddRights('[[691, 663, "ورود حساب بانکی پرسنل از اکسل", 5]]'::jsonb);
