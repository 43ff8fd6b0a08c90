-- An item's activity link needs the warehouse menu's right (1386), a sale service's the sales menu's (3052),
-- as the links window's two menu entries ask them: the catalogue's one right per table gives way to the row
-- check of dbo.Trg_Clr_ProjectRelatedObjects_Right. Reads and writes stay within the company.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_ProjectRelatedObjects', NULL, NULL, NULL, 'Company', true);
