-- The voucher window's attachments need a right of their own, under voucher issue.
SELECT Main.SP_AddRights('[[11018, 454, "ضمايم سند", 4]]');
