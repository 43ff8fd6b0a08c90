-- The coding types (plain codings and the processes of kind form) are written only by
-- Main.SP_SaveCodingType and Main.SP_DeleteCodingType, their codings by Main.SP_SaveCoding and
-- Main.SP_DeleteCoding, under the rights of the system coding (759). A type's key is above 100000, so it
-- is told from a data-dictionary table wherever both are offered.
SELECT Main.SP_AddRights('[[761, 759, "اضافه", 5], [762, 759, "ويرايش", 4], [764, 759, "حذف", 4]]'::jsonb);

ALTER TABLE Main.Tbl_CodingTypes ADD COLUMN IF NOT EXISTS ctRelated integer;
CREATE SEQUENCE IF NOT EXISTS Main.Seq_CodingTypes START 100001 MINVALUE 100001;
SELECT setval('Main.Seq_CodingTypes', greatest(100001, (SELECT max(ID) + 1 FROM Main.Tbl_CodingTypes)), false);
REVOKE ALL ON SEQUENCE Main.Seq_CodingTypes FROM PUBLIC;
