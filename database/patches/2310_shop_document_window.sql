-- The shop document window: the copy of a document has a right of its own; its factor rows, row buffer,
-- item list, copy and print are server functions of their own (database/objects/sales).
SELECT Main.SP_AddRights('[[3232, 3000, "کپی", 4]]'::jsonb);
