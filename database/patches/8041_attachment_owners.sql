-- A file attached to a record follows the record's own visibility and rights, for reads and writes: a user
-- reads a voucher's, a warehouse document's, a cheque's, a contract's, an item's or a person's files only
-- while the record itself is visible to him (its table's own row policies decide, read as the user) and he
-- holds one of the rights of the window that shows them; he adds, replaces and removes them only with the
-- rights of the window that changes them, and never moves a file to another record. Main.Tbl_AttachmentOwners
-- names each attachment table's owner (per Tag where the table keeps one); Main.SP_HoldAttachments gives a
-- table the policy Owner_Rows and the trigger Trg_AttachmentRules over it. Sale documents' own files
-- keep their rules (Sal.Trg_AttachFileDocument_Rules), budget vouchers' writes theirs
-- (dbo.Trg_Bud_AttachFileDocument); a Tag the catalogue does not name stays held by its company alone.

CREATE TABLE Main.Tbl_AttachmentOwners (
    Attachments regclass NOT NULL,
    -- The files' Tag this row is for; NULL for every Tag (and a table without one).
    Tag integer,
    -- The files' column holding the owner's key.
    FileKey name NOT NULL,
    Owner regclass NOT NULL,
    OwnerKey name NOT NULL DEFAULT 'recno',
    -- The owner's column that must equal the files' Tag (a warehouse document's kind), if any.
    OwnerKind name,
    -- The owner's company is the files' Tag (a group voucher of a member company), not the files' company.
    TagIsCompany boolean NOT NULL DEFAULT false,
    -- One of these rights reads the files; NULL: seeing the owner is enough (its policy asks its rights).
    ReadRights integer[],
    WriteRights integer[] NOT NULL CHECK (cardinality(WriteRights) > 0),
    UNIQUE NULLS NOT DISTINCT (Attachments, Tag)
);
COMMENT ON TABLE Main.Tbl_AttachmentOwners IS
    'What record the files of an attachment table (per Tag) belong to, and the rights that read and write them. Read by Main.Fun_AttachmentAllowed; written by the patches.';
GRANT SELECT ON Main.Tbl_AttachmentOwners TO tarvanel_user;

-- Whether the session's user may read (or write) a file of p_files with the tag, company and owner key
-- given: the catalogue's rights, and the owner visible to the user. Runs as the caller, so that the owner's
-- own row policies decide what he sees; a definer function (a record's delete, which takes its files) has
-- checked its own rights. A tag the catalogue does not name is the company's alone.
CREATE OR REPLACE FUNCTION Main.Fun_AttachmentAllowed(p_files regclass, p_tag integer, p_company integer,
                                                     p_ref integer, p_write boolean)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    o Main.Tbl_AttachmentOwners;
    v_key text;
    v_found boolean;
BEGIN
    IF Main.Fun_IsInstallationRole()
       OR pg_has_role(current_user, (SELECT d.datdba FROM pg_catalog.pg_database d
                                      WHERE d.datname = current_database()), 'MEMBER') THEN
        RETURN true;
    END IF;
    SELECT * INTO o FROM Main.Tbl_AttachmentOwners a
     WHERE a.Attachments = p_files AND (a.Tag = p_tag OR a.Tag IS NULL) ORDER BY a.Tag NULLS LAST LIMIT 1;
    IF NOT FOUND THEN
        RETURN true;
    END IF;
    IF (p_write AND NOT Main.Fun_HasAnyRight(o.WriteRights))
       OR (NOT p_write AND o.ReadRights IS NOT NULL AND NOT Main.Fun_HasAnyRight(o.ReadRights)) THEN
        RETURN false;
    END IF;
    -- A text key (a person's code) is compared as the number the files keep.
    SELECT CASE WHEN t.typcategory = 'S' THEN format('o.%1$I ~ ''^[0-9]{1,9}$'' AND o.%1$I::integer = $2', o.OwnerKey)
                ELSE format('o.%I = $2', o.OwnerKey) END INTO v_key
      FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
     WHERE a.attrelid = o.Owner AND a.attname = o.OwnerKey;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s o WHERE o.Company = $1 AND %s%s)', o.Owner, v_key,
                   CASE WHEN o.OwnerKind IS NULL THEN '' ELSE format(' AND o.%I = $3', o.OwnerKind) END)
       INTO v_found
      USING CASE WHEN o.TagIsCompany THEN p_tag ELSE p_company END, p_ref, p_tag;
    RETURN v_found;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_AttachmentAllowed(regclass, integer, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_AttachmentAllowed(regclass, integer, integer, integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Main.Fun_AttachmentAllowed IS
    'Whether the session user may read or write a file of an attachment table (Main.Tbl_AttachmentOwners). Called by the policies Owner_Rows and Main.Trg_AttachmentRules.';

-- The writes of a held attachment table: a file stays with its record, and is added, replaced and removed
-- only by a user who may write the record's files. Runs as the caller, as the check above needs.
CREATE OR REPLACE FUNCTION Main.Trg_AttachmentRules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key name := (SELECT a.FileKey FROM Main.Tbl_AttachmentOwners a WHERE a.Attachments = TG_RELID LIMIT 1);
    -- The file's company, record and tag (NULL in a table without one), read without its contents.
    v_read text := format('SELECT ($1).company AS company, ($1).%I::integer AS ref, %s AS tag', v_key,
                          CASE WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = TG_RELID
                                               AND a.attname = 'tag' AND NOT a.attisdropped)
                               THEN '($1).tag' ELSE 'NULL::integer' END);
    v_file record;
    v_was record;
BEGIN
    IF TG_OP = 'DELETE' THEN
        EXECUTE v_read INTO v_file USING OLD;
    ELSE
        EXECUTE v_read INTO v_file USING NEW;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        EXECUTE v_read INTO v_was USING OLD;
        IF v_file IS DISTINCT FROM v_was THEN
            RAISE EXCEPTION 'ضمیمه به سند دیگری منتقل نمی شود' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF NOT Main.Fun_AttachmentAllowed(TG_RELID, v_file.tag, v_file.company, v_file.ref, true) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_AttachmentRules() FROM PUBLIC;
COMMENT ON FUNCTION Main.Trg_AttachmentRules IS
    'Trigger function of Trg_AttachmentRules on the attachment tables of Main.Tbl_AttachmentOwners.';

-- Holds an attachment table by its catalogue rows: the restrictive policy and, unless its writes have
-- rules of their own (p_writes false), the write trigger.
CREATE OR REPLACE FUNCTION Main.SP_HoldAttachments(p_files regclass, p_writes boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key name := (SELECT a.FileKey FROM Main.Tbl_AttachmentOwners a WHERE a.Attachments = p_files LIMIT 1);
    v_tag text := CASE WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = p_files AND a.attname = 'tag'
                                                                 AND NOT a.attisdropped) THEN 'Tag' ELSE 'NULL' END;
BEGIN
    IF v_key IS NULL THEN
        RAISE EXCEPTION 'no owner of % in Main.Tbl_AttachmentOwners', p_files USING ERRCODE = 'undefined_object';
    END IF;
    -- For every command, so that an update or a delete without a condition meets only the files the user
    -- reads too; an insert is the trigger's to judge.
    EXECUTE format('DROP POLICY IF EXISTS Owner_Rows ON %s', p_files);
    EXECUTE format('CREATE POLICY Owner_Rows ON %s AS RESTRICTIVE FOR ALL TO tarvanel_user'
                   ' USING (Main.Fun_AttachmentAllowed(%L::regclass, %s, Company, %I, false)) WITH CHECK (true)',
                   p_files, p_files::text, v_tag, v_key);
    IF p_writes THEN
        EXECUTE format('CREATE OR REPLACE TRIGGER Trg_AttachmentRules BEFORE INSERT OR UPDATE OR DELETE ON %s'
                       ' FOR EACH ROW EXECUTE FUNCTION Main.Trg_AttachmentRules()', p_files);
        EXECUTE format('COMMENT ON TRIGGER Trg_AttachmentRules ON %s IS %L', p_files,
                       'Files written by users who may write their record''s files (Main.Tbl_AttachmentOwners).');
    END IF;
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_files);
END $$;
REVOKE ALL ON FUNCTION Main.SP_HoldAttachments(regclass, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_HoldAttachments IS
    'Holds an attachment table''s reads and writes to its owners (Main.Tbl_AttachmentOwners). Called by the patches.';

-- The owners. Vouchers: the voucher window's attachments right (11018); group vouchers (Tag: the voucher's
-- company) the voucher issue rights; budget vouchers their window's (7098 list, 7099 new, 7114 edit, 7115
-- delete). Treasury documents: their kinds' rights; contracts' details (sale and purchase): 3190-3193.
-- Warehouse records (Tag: the owner's kind): documents by their kind's rights, items (2) by the items
-- window and its attachments right (1031, 1281), persons (3) by the personnel window (663, 665, 666).
INSERT INTO Main.Tbl_AttachmentOwners (Attachments, Tag, FileKey, Owner, OwnerKind, TagIsCompany, ReadRights,
                                       WriteRights)
VALUES ('acc.tbl_attachfiledocument', NULL, 'refdocument', 'dbo.tbl_acc_headdocumentaccounting', NULL, false,
        '{11018}', '{11018}'),
       ('acc.tbl_arm_attachfiledocument', NULL, 'refdocument', 'dbo.tbl_arm_headdocumentaccounting', NULL, true,
        '{455, 456, 457, 458, 11018}', '{455, 456, 11018}'),
       ('dbo.tbl_bud_attachfiledocument', NULL, 'refdocument', 'dbo.tbl_bud_headdocumentaccounting', NULL, false,
        '{7098, 7099, 7114, 7115}', '{7114, 7115}'),
       ('sal.tbl_attachfiletreaty', NULL, 'reftreaty', 'sal.tbl_detailtreaty', NULL, false,
        '{3190, 3191, 3192, 3193}', '{3191, 3192, 3193}'),
       ('dbo.tbl_buy_attachfiletreaty', NULL, 'reftreaty', 'dbo.tbl_buy_detailtreaty', NULL, false,
        '{3190, 3191, 3192, 3193}', '{3191, 3192, 3193}'),
       ('clr.tbl_attachfiledocument', 2, 'refdocument', 'dbo.tbl_clr_defineobject', NULL, false,
        '{1031, 1281}', '{1281}'),
       ('clr.tbl_attachfiledocument', 3, 'refdocument', 'dbo.tbl_fee_definepersonel', NULL, false,
        '{663, 665, 666}', '{665, 666}');
UPDATE Main.Tbl_AttachmentOwners SET OwnerKey = 'personelcode' WHERE Tag = 3;
INSERT INTO Main.Tbl_AttachmentOwners (Attachments, Tag, FileKey, Owner, ReadRights, WriteRights)
SELECT 'exr.tbl_attachfiledocument', NULL, 'refdocument', 'dbo.tbl_exr_headdocument', r, r
  FROM (SELECT array_agg(DISTINCT x ORDER BY x) AS r
          FROM Exr.Tbl_DocumentKindRights k, unnest(ARRAY[k.NewRight, k.EditRight, k.DeleteRight]) x
         WHERE x > 0) k;
INSERT INTO Main.Tbl_AttachmentOwners (Attachments, Tag, FileKey, Owner, OwnerKind, WriteRights)
SELECT 'clr.tbl_attachfiledocument', k.IndexDocument, 'refdocument', 'dbo.tbl_clr_headdocument', 'indexdocument',
       ARRAY(SELECT x FROM unnest(ARRAY[k.InsertRight, k.EditRight, k.DeleteRight]) x WHERE x > 0)
  FROM Clr.Tbl_DocumentKindRights k
 WHERE k.InsertRight > 0;
-- Service purchases (their own documents, seen by their issuers' rights) by their window's rights.
INSERT INTO Main.Tbl_AttachmentOwners (Attachments, Tag, FileKey, Owner, OwnerKind, ReadRights, WriteRights)
SELECT 'clr.tbl_attachfiledocument', k, 'refdocument', 'dbo.tbl_buy_headdocument', 'indexdocument',
       '{2101, 2102, 2103, 2104}', '{2102, 2103, 2104}'
  FROM unnest(ARRAY[1013, 1014, 1016, 1017, 1091, 1092]) k;
-- Purchase requests (1165) and orders (1166) by their issue and confirmation windows' rights, service
-- purchase requests (1171) by theirs.
INSERT INTO Main.Tbl_AttachmentOwners (Attachments, Tag, FileKey, Owner, OwnerKind, ReadRights, WriteRights)
VALUES ('clr.tbl_attachfiledocument', 1165, 'refdocument', 'clr.tbl_headorderbuy', 'indexdocument',
        '{1340, 1341, 1342, 1343, 1348, 1374, 1375, 1376}', '{1341, 1342}'),
       ('clr.tbl_attachfiledocument', 1166, 'refdocument', 'clr.tbl_headorderbuy', 'indexdocument',
        '{1349, 1350, 1351, 1352, 1353, 1377, 1378, 1379, 1385}', '{1350, 1351}'),
       ('clr.tbl_attachfiledocument', 1171, 'refdocument', 'dbo.tbl_buy_headorderbuy', 'indexdocument',
        '{2111, 2112, 2113, 2114, 2115, 2116, 2117, 2118}', '{2112, 2113}');

SELECT Main.SP_HoldAttachments(t::regclass)
  FROM unnest(ARRAY['acc.tbl_attachfiledocument', 'acc.tbl_arm_attachfiledocument', 'sal.tbl_attachfiletreaty',
                    'dbo.tbl_buy_attachfiletreaty', 'exr.tbl_attachfiledocument', 'clr.tbl_attachfiledocument']) t;
-- A budget voucher's files are written under dbo.Trg_Bud_AttachFileDocument's rules.
SELECT Main.SP_HoldAttachments('dbo.tbl_bud_attachfiledocument', false);
