-- A group's specials as documents recorded them: once documents hold values of the group's specials, none of
-- its attachments changes; once documents carry sets of the group at all, no per-row special is attached or
-- taken off (the stored sets would no longer match the group's specials). Rows the installation's role
-- writes (data of earlier installations) are taken as they are.
CREATE OR REPLACE FUNCTION Clr.Trg_DefineGroupObjectSpec_Documents()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Clr, Main, pg_temp AS $$
DECLARE
    v_row Clr.Tbl_DefineGroupObjectSpec;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW IS NOT DISTINCT FROM OLD THEN
        RETURN NEW;
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    -- The group the row leaves and the group it joins.
    FOR v_row IN SELECT (r).* FROM (VALUES (OLD), (NEW)) AS x(r) WHERE (r).RNGroup IS NOT NULL LOOP
        IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial d
                     JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = d.Company AND v.refRecNo = d.RecNo
                    WHERE d.Company = v_row.Company AND d.RNGroup = v_row.RNGroup) THEN
            RAISE EXCEPTION 'از ویژگی های گروه کالای انتخاب شده در اسناد استفاده شده است و امکان تغییر تنظیمات وجود ندارد'
                USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP <> 'UPDATE' AND v_row.SpecType = 2
           AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial d
                        WHERE d.Company = v_row.Company AND d.RNGroup = v_row.RNGroup) THEN
            RAISE EXCEPTION 'از ویژگی های این گروه در اسناد دیگر استفاده شده است' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_DefineGroupObjectSpec_Documents
    BEFORE INSERT OR UPDATE OR DELETE ON Clr.Tbl_DefineGroupObjectSpec
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_DefineGroupObjectSpec_Documents();

COMMENT ON FUNCTION Clr.Trg_DefineGroupObjectSpec_Documents IS
    'Refuses changing a group''s specials once documents hold their values, and attaching or taking off a per-row special once documents carry the group''s sets. Trigger function of Trg_DefineGroupObjectSpec_Documents.';
COMMENT ON TRIGGER Trg_DefineGroupObjectSpec_Documents ON Clr.Tbl_DefineGroupObjectSpec IS
    'Keeps the specials of a group as the documents recorded them.';
