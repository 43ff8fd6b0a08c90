-- Why a record of a user-defined personnel form may be neither changed nor deleted, or null when it may:
-- a standalone form's record a person's coding item chose; off the insurance form (its work periods have
-- rules of their own), a record the person's decrees stand on: every decree-leading value it holds is a
-- value of the person's decrees (a coding of a coding type compared by its code; options and pictures
-- take no part), or, holding none, a decree executed on or after its base date; a record another form's
-- coding or score item chose.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormRecordUse(p_company integer, p_form integer, p_person varchar,
                                                     p_recgroup integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_person varchar := nullif(btrim(p_person), '');
    v_title text;
    v_standalone boolean;
    v_used boolean := false;
    v_base text;
    v_message text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT ctTitle, coalesce(ctStandalone, 0) = 1 INTO v_title, v_standalone
      FROM Main.Tbl_CodingTypes WHERE ID = p_form AND ctSystem = p_company AND ctType = 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_standalone THEN
        SELECT 'این ' || v_title || ' برای ' || btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))
               || ' شماره پرسنلی ' || o.RefRecNo || ' استفاده شده است'
          INTO v_message
          FROM Main.Tbl_FormsObjectData o
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND b.BehoofCode = o.RefBehoof
          JOIN Tbl_Fee_DefinePersonel p ON p.Company = o.Company AND p.PersonelCode = o.RefRecNo
          JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
         WHERE o.Company = p_company AND b.INTypeIndex = 7 AND b.LinkedCodingTable = p_form
           AND o.RecGroup <> p_recgroup AND btrim(o.Data) = p_recgroup::text
         ORDER BY o.RefRecNo LIMIT 1;
        IF v_message IS NOT NULL THEN
            RETURN v_message;
        END IF;
    END IF;

    IF v_person IS NOT NULL AND p_form IS DISTINCT FROM
           (SELECT FeeInsuranceForm FROM Main.Tbl_SystemManager WHERE Company = p_company) THEN
        SELECT btrim(o.Data) INTO v_base
          FROM Main.Tbl_FormsObjectData o
          JOIN Main.Tbl_SystemManager s ON s.Company = o.Company AND s.FeeBaseDate = o.RefBehoof
         WHERE o.Company = p_company AND o.RecGroup = p_recgroup;
        WITH items AS (
            SELECT i.RefBehoof, coalesce(b.INTypeIndex, 0) AS Kind, b.LinkedCodingTable
              FROM Main.Tbl_FormItems i
              JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
             WHERE i.Company = p_company AND i.RefForm = p_form AND i.fLeadToFiat = 1
               AND coalesce(b.INTypeIndex, 0) NOT IN (10, 13)),
        held AS (
            SELECT it.RefBehoof,
                   CASE WHEN it.Kind = 7 AND it.LinkedCodingTable > 100000
                        THEN (SELECT c.cCode::text FROM Main.Tbl_Codings c
                               WHERE btrim(o.Data) ~ '^[0-9]{1,18}$' AND c.ID = btrim(o.Data)::bigint)
                        ELSE btrim(o.Data) END AS Val
              FROM items it
              JOIN Main.Tbl_FormsObjectData o ON o.Company = p_company AND o.RecGroup = p_recgroup
                                             AND o.RefBehoof = it.RefBehoof
             WHERE btrim(coalesce(o.Data, '')) NOT IN ('', '/  /', '-1'))
        SELECT EXISTS (SELECT 1 FROM items)
               AND CASE WHEN EXISTS (SELECT 1 FROM held)
                        THEN NOT EXISTS (
                                 SELECT 1 FROM held h
                                  WHERE NOT EXISTS (
                                            SELECT 1 FROM Tbl_Fee_FiatDetail d
                                             WHERE d.Company = p_company AND d.PersonelCode = v_person
                                               AND d.BehoofCode = h.RefBehoof
                                               AND btrim(d.FiatValue::text) = h.Val))
                        ELSE v_base IS NOT NULL AND EXISTS (
                                 SELECT 1 FROM Tbl_Fee_FiatMaster f
                                  WHERE f.Company = p_company AND f.PersonelCode = v_person
                                    AND f.ExecuteDate >= v_base) END
          INTO v_used;
    END IF;
    IF NOT v_used THEN
        SELECT 'این ردیف از ' || v_title || ' در قسمت ' || ct.ctTitle || ' استفاده شده است' INTO v_message
          FROM Main.Tbl_FormsObjectData o
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND b.BehoofCode = o.RefBehoof
          JOIN Main.Tbl_CodingTypes ct ON ct.ID = o.RefForm
         WHERE o.Company = p_company AND b.INTypeIndex IN (7, 11) AND b.LinkedCodingTable = p_form
           AND o.RecGroup <> p_recgroup AND btrim(o.Data) = p_recgroup::text
         LIMIT 1;
        RETURN v_message;
    END IF;
    RETURN 'رکورد انتخابی در سیستم استفاده شده است ';
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormRecordUse(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormRecordUse(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormRecordUse IS
    'Why a personnel form''s record may not be changed or deleted, or null. Called by the form record save and delete and by the forms frame before an edit.';
