-- Why a voucher of a company's year and branch may not be changed or removed for the year end, or null:
-- the year has its closing voucher (SystemDocument 2, not species 200) and the voucher is another; or the
-- voucher is that closing voucher and the next year has its opening voucher (SystemDocument 3) of the
-- branch. The voucher triggers ask it for every writer; the voucher window asks it before an edit.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_YearEndRefusal(p_company integer, p_fiscalyear varchar, p_arm integer,
                                                      p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_closing integer;
    v_next varchar;
BEGIN
    IF p_company IS DISTINCT FROM Main.Fun_SessionCompany() AND NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT h.RecNo INTO v_closing FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
       AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(h.RNArm, 0) = coalesce(p_arm, 0)
     ORDER BY h.RecNo = p_recno DESC LIMIT 1;
    IF v_closing IS NULL THEN
        RETURN NULL;
    END IF;
    IF v_closing IS DISTINCT FROM p_recno THEN
        RETURN 'امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.';
    END IF;
    SELECT min(y.StartFiscalYear) INTO v_next FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear > p_fiscalyear;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE h.Company = p_company AND h.FiscalYear = v_next AND h.SystemDocument = 3
                  AND coalesce(h.RNArm, 0) = coalesce(p_arm, 0)) THEN
        RETURN 'امکان تغییر یا حذف سند اختتامیه بدلیل صدورسند افتتاحیه در سال  ' || v_next || '  وجود ندارد!';
    END IF;
    RETURN NULL;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Acc_YearEndRefusal(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearEndRefusal(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_YearEndRefusal IS
    'Why a voucher of a closed year, or a closing voucher once the next year is opened, may not change; null when it may. Called by the voucher integrity triggers and the voucher window.';
