-- A new document copied from a stored sale document for a customer, its customer group and a date, in the
-- caller's transaction: the same form and process, the source's header values and rows, its factors valued
-- again on the copy with the source's choices (its optional factors, the parameters set by hand on the rows
-- of the same Row), through the save itself (Sal.SP_SaveDocument: the insert right,
-- the copy right 3186, every check and the document's own numbers; the source's final number goes into
-- the follow-up number NoDetection). Refused, with nothing written: a source with a basis document, a
-- date that is not valid or outside the fiscal year, a later document of the form in the same numbering
-- series, and any refusal of the save; each comes back as an error row (RNDocument, NoDetection,
-- DateDetection, DesError), which also replace the user's rows of Tbl_Clr_TempAccounting for the copy
-- dialog's list. An inactive process refuses at once.
-- Result: {"recno", "documentno", "finalno", "errors": [...]} (recno 0 when refused).
CREATE OR REPLACE FUNCTION Sal.SP_SaveCopyDocument(p_recno integer, p_fiscal_year text, p_date text,
                                                   p_customer integer, p_group_customer integer,
                                                   p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_Actor(p_company);
    s Sal.Tbl_HeadDocument%ROWTYPE;
    p Sal.Tbl_DefineProcess%ROWTYPE;
    r Sal.Tbl_DocumentNo%ROWTYPE;
    v_year record;
    v_errors text[] := '{}';
    v_header jsonb;
    v_lines jsonb;
    v_factors jsonb;
    v_saved jsonb;
BEGIN
    SELECT * INTO s FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(s.RefProcess, s.RefForm, 'view') THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    SELECT * INTO p FROM Sal.Tbl_DefineProcess x WHERE x.Company = s.Company AND x.RecNo = s.RefProcess FOR SHARE;
    IF coalesce(p.IsActive, 1) = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('فرآيند انتخابي غير فعال مي باشد.');
    END IF;
    PERFORM Sal.SP_RequireProcessRight(s.RefProcess, s.RefForm, 'insert');
    IF NOT Main.Fun_IsInstallationRole() AND NOT Sal.Fun_HasSaleRight(3186) THEN
        RAISE EXCEPTION '%', 'شما مجوز دسترسی به این قسمت را ندارید. ' || Main.Fun_RightPlace(3186)
            USING ERRCODE = 'insufficient_privilege';
    END IF;

    r := Sal.Fun_NumberingRow(s.Company, s.RefForm, p_fiscal_year);
    IF coalesce(s.RefPriorForm, 0) <> 0 THEN
        v_errors := v_errors || 'فاکتور های که مبنا دارند قابلیت کپی ندارند'::text;
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        v_errors := v_errors || 'تاریخ وارد شده نامعتبر است.'::text;
    ELSE
        SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
         WHERE y.Company = s.Company AND y.StartFiscalYear = p_fiscal_year;
        IF NOT FOUND OR p_date COLLATE "C" < v_year.StartFiscalYear COLLATE "C"
           OR p_date COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
            v_errors := v_errors || 'تاریخ ورودی باید در محدوده سال مالی باشد.'::text;
        ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument d
                       WHERE d.Company = s.Company AND d.RefForm = s.RefForm AND d.FiscalYear = p_fiscal_year
                         AND d.DocumentDate COLLATE "C" > p_date COLLATE "C"
                         AND (coalesce(r.SaleCenter, 0) = 0 OR d.RefSaleCenter IS NOT DISTINCT FROM s.RefSaleCenter)
                         AND (coalesce(r.SaleMethod, 0) = 0 OR d.RefSaleMethod IS NOT DISTINCT FROM s.RefSaleMethod)
                         AND (coalesce(r.Process, 0) = 0 OR d.RefProcess IS NOT DISTINCT FROM s.RefProcess)) THEN
            v_errors := v_errors || 'فاکتوری با تاریخ جلور از تاریخ وارد شده موجود است'::text;
        END IF;
    END IF;

    IF cardinality(v_errors) = 0 THEN
        v_header := to_jsonb(s) - ARRAY['recno', 'documentno', 'finalno', 'dayno', 'serialno', 'detectnumber',
                                         'indexstatus', 'issuantid', 'seconderid', 'advertno', 'numberseries',
                                         'recieptstatusindex', 'indexdeliverystatus', 'indexsell', 'taxid',
                                         'modifyuser', 'modifydate', 'reqstedobject', 'refmaster']
                    || jsonb_build_object('recno', 0, 'company', s.Company, 'fiscalyear', p_fiscal_year,
                                          'documentdate', p_date, 'refcustomer', p_customer,
                                          'refgroupcustomer', p_group_customer, 'nodetection', s.FinalNo,
                                          -- an address is its customer's: a copy for another keeps none
                                          'refaddress', CASE WHEN p_customer = s.RefCustomer THEN s.RefAddress END,
                                          'accept', jsonb_build_array('ZeroPrice', 'ZeroCurPrice', 'RepeatedItem'));
        SELECT coalesce(jsonb_agg(to_jsonb(d) - ARRAY['company', 'refrecno', 'dindexstatus']
                                  || jsonb_build_object('drecno', 0) ORDER BY d.Row, d.DRecNo), '[]')
          INTO v_lines FROM Sal.Tbl_DetailDocument d WHERE d.Company = s.Company AND d.RefRecNo = s.RecNo;
        -- The source's factor choices: its optional factors and the parameters set by hand, its rows named by Row.
        SELECT coalesce(jsonb_agg(x.c), '[]') INTO v_factors
          FROM (SELECT DISTINCT jsonb_build_object('Belong', b.RefBelong) AS c
                  FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
                 WHERE b.Company = s.Company AND b.RefRecNo = s.RecNo AND f.IndexDocumentUse = 2
                UNION ALL
                SELECT jsonb_build_object('Belong', b.RefBelong, 'Key', d.Row, 'Parameter', b.Amount)
                  FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_DetailDocument d ON d.Company = b.Company AND d.DRecNo = b.RefDRecNo
                 WHERE b.Company = s.Company AND b.RefRecNo = s.RecNo AND b.IsChange = 1 AND d.IsGift = 0) x;
        BEGIN
            v_saved := Sal.SP_SaveDocument(v_header, v_lines, v_factors);
        EXCEPTION WHEN SQLSTATE 'TS001' THEN
            v_errors := v_errors || SQLERRM;
        END;
    END IF;

    DELETE FROM Tbl_Clr_TempAccounting t
     WHERE t.Company = s.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
    IF cardinality(v_errors) > 0 THEN
        INSERT INTO Tbl_Clr_TempAccounting (Company, UserID, SessionKey, RNDocument, NoDetection, DateDetection, DesError)
        SELECT s.Company, v_actor.UserID, v_session, 1, s.FinalNo, p_date, e FROM unnest(v_errors) e;
        RETURN jsonb_build_object('recno', 0, 'errors',
                                  (SELECT jsonb_agg(jsonb_build_object('rndocument', 1, 'nodetection', s.FinalNo,
                                                                       'datedetection', p_date, 'deserror', e))
                                     FROM unnest(v_errors) e));
    END IF;
    RETURN v_saved || jsonb_build_object('errors', '[]'::jsonb);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveCopyDocument(integer, text, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveCopyDocument(integer, text, text, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveCopyDocument IS
    'Copies a stored sale document into a new one for a customer and date, with its own numbers, through Sal.SP_SaveDocument; returns the new document or the refusals. Called by SaleDocumentsData::fCopy.';
