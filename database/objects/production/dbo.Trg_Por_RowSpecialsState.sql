-- The attributes (sets of tags 5 and 6) and serials (tags 4 and 3) of a daily report's product and
-- consumption rows stay as they are once the report is confirmed or warehouse documents stand on it, for
-- every writer, as the rows themselves do (dbo.Trg_Por_ReportRowsState): checked once a statement, by the
-- report each touched set, value or serial belongs to. The warehouse's own sets and serials pass untouched.
CREATE OR REPLACE FUNCTION dbo.Trg_Por_RowSpecialsState() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refs jsonb := '[]';
    v_keys jsonb;
BEGIN
    -- Each touched row's (company, tag, key of the report row it belongs to), old and new.
    IF TG_TABLE_NAME = 'tbl_clr_serialobject' THEN
        IF TG_OP <> 'DELETE' THEN
            v_refs := v_refs || coalesce((SELECT jsonb_agg(jsonb_build_array(Company, 9 - TagSystem, RefDRecNoClr))
                                            FROM new_rows WHERE TagSystem IN (3, 4)), '[]');
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_refs := v_refs || coalesce((SELECT jsonb_agg(jsonb_build_array(Company, 9 - TagSystem, RefDRecNoClr))
                                            FROM old_rows WHERE TagSystem IN (3, 4)), '[]');
        END IF;
    ELSE
        IF TG_OP <> 'DELETE' THEN
            v_refs := v_refs || coalesce((SELECT jsonb_agg(jsonb_build_array(Company, TagSystem,
                                                     CASE WHEN TagSystem = 5 THEN RefProdObject ELSE RefWasterObject END))
                                            FROM new_rows WHERE TagSystem IN (5, 6)), '[]');
        END IF;
        IF TG_OP <> 'INSERT' THEN
            v_refs := v_refs || coalesce((SELECT jsonb_agg(jsonb_build_array(Company, TagSystem,
                                                     CASE WHEN TagSystem = 5 THEN RefProdObject ELSE RefWasterObject END))
                                            FROM old_rows WHERE TagSystem IN (5, 6)), '[]');
        END IF;
    END IF;
    IF v_refs = '[]' THEN
        RETURN NULL;
    END IF;
    -- A serial of tag 4 is a product row's (5), of tag 3 a consumption row's (6).
    SELECT jsonb_agg(DISTINCT jsonb_build_array(p.Company, p.RefRecNo)) INTO v_keys
      FROM (SELECT DISTINCT (e ->> 0)::integer AS Company, (e ->> 1)::integer AS Tag, (e ->> 2)::integer AS Ref
              FROM jsonb_array_elements(v_refs) e) t
      CROSS JOIN LATERAL (SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                           WHERE p.Company = t.Company
                             AND p.DRecNo = CASE WHEN t.Tag = 5 THEN t.Ref
                                                 ELSE (SELECT w.RefDRecNo FROM Tbl_Por_WasterObject w
                                                        WHERE w.Company = t.Company AND w.RowID = t.Ref) END) p;
    IF v_keys IS NOT NULL THEN
        PERFORM dbo.Fun_Por_RequireReportsOpen(v_keys);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_RowSpecialsState() FROM PUBLIC;

-- A set's values belong to the set's rows: their changes are checked by the set they belong to.
CREATE OR REPLACE FUNCTION dbo.Trg_Por_RowSpecialValuesState() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refs jsonb := '[]';
    v_keys jsonb;
BEGIN
    IF TG_OP <> 'DELETE' THEN
        v_refs := v_refs || coalesce((SELECT jsonb_agg(DISTINCT jsonb_build_array(Company, refRecNo)) FROM new_rows), '[]');
    END IF;
    IF TG_OP <> 'INSERT' THEN
        v_refs := v_refs || coalesce((SELECT jsonb_agg(DISTINCT jsonb_build_array(Company, refRecNo)) FROM old_rows), '[]');
    END IF;
    IF v_refs = '[]' THEN
        RETURN NULL;
    END IF;
    -- Each value's set by its key (one probe a set: the warehouse's own sets pass at that cost).
    SELECT jsonb_agg(DISTINCT jsonb_build_array(p.Company, p.RefRecNo)) INTO v_keys
      FROM (SELECT DISTINCT (e ->> 0)::integer AS Company, (e ->> 1)::integer AS refRecNo
              FROM jsonb_array_elements(v_refs) e) v
      CROSS JOIN LATERAL (SELECT s.Company, s.TagSystem, s.RefProdObject, s.RefWasterObject
                            FROM (SELECT * FROM Clr.Tbl_DetailDocumentSpecial s WHERE s.RecNo = v.refRecNo OFFSET 0) s
                           WHERE s.Company = v.Company AND s.TagSystem IN (5, 6)) s
      CROSS JOIN LATERAL (SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                           WHERE p.Company = s.Company
                             AND p.DRecNo = CASE WHEN s.TagSystem = 5 THEN s.RefProdObject
                                                 ELSE (SELECT w.RefDRecNo FROM Tbl_Por_WasterObject w
                                                        WHERE w.Company = s.Company AND w.RowID = s.RefWasterObject)
                                            END) p;
    IF v_keys IS NOT NULL THEN
        PERFORM dbo.Fun_Por_RequireReportsOpen(v_keys);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_RowSpecialValuesState() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsInsert ON Clr.Tbl_DetailDocumentSpecial;
CREATE TRIGGER Trg_Por_RowSpecialsInsert AFTER INSERT ON Clr.Tbl_DetailDocumentSpecial
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsUpdate ON Clr.Tbl_DetailDocumentSpecial;
CREATE TRIGGER Trg_Por_RowSpecialsUpdate AFTER UPDATE ON Clr.Tbl_DetailDocumentSpecial
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsDelete ON Clr.Tbl_DetailDocumentSpecial;
CREATE TRIGGER Trg_Por_RowSpecialsDelete AFTER DELETE ON Clr.Tbl_DetailDocumentSpecial
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsInsert ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE TRIGGER Trg_Por_RowSpecialsInsert AFTER INSERT ON Clr.Tbl_DetailDocumentSpecialAndValue
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialValuesState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsUpdate ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE TRIGGER Trg_Por_RowSpecialsUpdate AFTER UPDATE ON Clr.Tbl_DetailDocumentSpecialAndValue
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Por_RowSpecialValuesState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsDelete ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE TRIGGER Trg_Por_RowSpecialsDelete AFTER DELETE ON Clr.Tbl_DetailDocumentSpecialAndValue
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialValuesState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsInsert ON dbo.Tbl_Clr_SerialObject;
CREATE TRIGGER Trg_Por_RowSpecialsInsert AFTER INSERT ON dbo.Tbl_Clr_SerialObject
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsUpdate ON dbo.Tbl_Clr_SerialObject;
CREATE TRIGGER Trg_Por_RowSpecialsUpdate AFTER UPDATE ON dbo.Tbl_Clr_SerialObject
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsDelete ON dbo.Tbl_Clr_SerialObject;
CREATE TRIGGER Trg_Por_RowSpecialsDelete AFTER DELETE ON dbo.Tbl_Clr_SerialObject
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsState();

COMMENT ON FUNCTION dbo.Trg_Por_RowSpecialsState IS
    'Keeps the attributes and serials of confirmed or documented daily reports'' rows as they are. Statement trigger of the stored sets and serials.';
COMMENT ON FUNCTION dbo.Trg_Por_RowSpecialValuesState IS
    'Keeps the attribute values of confirmed or documented daily reports'' rows as they are. Statement trigger of the stored sets'' values.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsInsert ON Clr.Tbl_DetailDocumentSpecial IS 'Refuses new attributes on the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsUpdate ON Clr.Tbl_DetailDocumentSpecial IS 'Refuses changed attributes of the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsDelete ON Clr.Tbl_DetailDocumentSpecial IS 'Refuses deleted attributes of the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsInsert ON Clr.Tbl_DetailDocumentSpecialAndValue IS 'Refuses new attribute values on the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsUpdate ON Clr.Tbl_DetailDocumentSpecialAndValue IS 'Refuses changed attribute values of the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsDelete ON Clr.Tbl_DetailDocumentSpecialAndValue IS 'Refuses deleted attribute values of the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsInsert ON dbo.Tbl_Clr_SerialObject IS 'Refuses new serials on the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsUpdate ON dbo.Tbl_Clr_SerialObject IS 'Refuses changed serials of the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsDelete ON dbo.Tbl_Clr_SerialObject IS 'Refuses deleted serials of the rows of a confirmed daily report.';
