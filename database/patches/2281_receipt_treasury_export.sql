-- Sending receipts to the treasury and viewing what it made of them, under the receipts window's item.
SELECT Main.SP_AddRights('[[3230, 3196, "صدور سند خزانه داری", 4]]'::jsonb);
