-- Saves the user's work area as a reconciliation, in the caller's transaction; returns its RecNo. The
-- number is p_documentno, or the next of the fiscal year when it is 0 or null. Refused when a later
-- reconciliation of the account exists, when the statement serves another one, or when an item paired
-- here has been paired by another reconciliation meanwhile (the account's reconciliations are saved one
-- at a time, and an item is paired once at most whoever writes), and a stored reconciliation changed since
-- the work area was filled from it (the area's version, 'exr.variance'; SQLSTATE TV001).
CREATE OR REPLACE FUNCTION Exr.SP_SaveBankVariance(p_company integer, p_fiscalyear varchar, p_documentno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_VarianceWorker(p_company);
    w Exr.Tbl_VarianceWork%ROWTYPE;
    h Tbl_Exr_HeadVariance%ROWTYPE;
    v_count integer;
    v_key integer;
BEGIN
    SELECT * INTO w FROM Exr.Tbl_VarianceWork x WHERE x.Company = p_company AND x.UserID = v_user;
    IF w.RNAccountBank IS NULL OR w.RNInvoice IS NULL THEN
        RAISE EXCEPTION 'ابتدا لیست اقلام بانک و دفتر را تهیه کنید' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, w.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Exr_HeadVariance.' || w.RNAccountBank));
    IF w.RecNo > 0 THEN
        SELECT * INTO h FROM Tbl_Exr_HeadVariance v WHERE v.Company = p_company AND v.RecNo = w.RecNo FOR UPDATE;
        IF NOT FOUND OR h.RNAccountBank <> w.RNAccountBank THEN
            RAISE EXCEPTION 'مغایرت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('exr.variance', p_company, ARRAY[w.RecNo::text], w.Version);
    ELSE
        h.IssuantID := v_user;
    END IF;
    SELECT y.RecNo INTO h.RNFiscalYear FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear
       AND coalesce(dbo.Fun_Main_ValidSolarDate(w.DocumentDate), false)
       AND w.DocumentDate BETWEEN y.StartFiscalYear AND y.EndFiscalYear;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_HeadInvoice i
                    WHERE i.Company = p_company AND i.RecNo = w.RNInvoice AND i.RNAccountBank = w.RNAccountBank
                      AND i.IndexState IN (1, 2) AND i.DocumentDate = w.DocumentDate) THEN
        RAISE EXCEPTION 'تاریخ صورتحساب بانک  با تاریخ مغایرت گیری باید برابر باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                WHERE v.Company = p_company AND v.RNAccountBank = w.RNAccountBank AND v.RecNo <> w.RecNo
                  AND v.DocumentDate > w.DocumentDate) THEN
        RAISE EXCEPTION 'بعد از این تاریخ مغایرت ثبت شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                WHERE v.Company = p_company AND v.RNInvoice = w.RNInvoice AND v.RecNo <> w.RecNo) THEN
        RAISE EXCEPTION 'صورتحساب انتخابی در مغایرت دیگری استفاده شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t
                 JOIN Tbl_Exr_DetailVariance v ON v.Company = t.Company AND v.IndexState = t.AdvertRow
                  AND v.RNInvoice = t.RNInvoice AND v.RwInvoice = t.RwInvoice AND v.IndexDocument = t.IndexDocument
                  AND v.Relation <> 0 AND v.RefRecNo <> w.RecNo
                WHERE t.Company = p_company AND t.UserID = v_user AND t.Relation <> 0) THEN
        RAISE EXCEPTION 'قلم انتخابی در مغایرت دیگری پاس شده است؛ لیست اقلام را دوباره تهیه کنید'
            USING ERRCODE = 'unique_violation';
    END IF;
    -- Every pairing balances, as the matching functions made it.
    IF EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t
                WHERE t.Company = p_company AND t.UserID = v_user AND t.Relation <> 0
                GROUP BY t.Relation
               HAVING sum(CASE WHEN t.AdvertRow = 0 THEN t.RCreditor - t.RDebtor ELSE t.RCreditor - t.RDebtor END)
                      <> 0) THEN
        RAISE EXCEPTION 'مبالغ بدهکار و بستانکار تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;

    -- Numbers run per fiscal year: only that year's series waits.
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Exr_HeadVariance.DocumentNo', 'Y' || p_fiscalyear);
    IF coalesce(p_documentno, 0) > 0 THEN
        h.DocumentNo := p_documentno;
    ELSIF w.RecNo = 0 OR h.FiscalYear IS DISTINCT FROM p_fiscalyear THEN
        SELECT coalesce(max(v.DocumentNo), 0) + 1 INTO h.DocumentNo FROM Tbl_Exr_HeadVariance v
         WHERE v.Company = p_company AND v.FiscalYear = p_fiscalyear;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                WHERE v.Company = p_company AND v.FiscalYear = p_fiscalyear AND v.DocumentNo = h.DocumentNo
                  AND v.RecNo <> w.RecNo) THEN
        RAISE EXCEPTION 'شماره رسید تکراری است' USING ERRCODE = 'unique_violation';
    END IF;

    IF w.RecNo = 0 THEN
        h.RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadVariance');
        INSERT INTO Tbl_Exr_HeadVariance (Company, FiscalYear, RecNo, DocumentNo, DocumentDate, RNFiscalYear,
                                          RNAccountBank, RNInvoice, IssuantID)
        VALUES (p_company, p_fiscalyear, h.RecNo, h.DocumentNo, w.DocumentDate, h.RNFiscalYear, w.RNAccountBank,
                w.RNInvoice, h.IssuantID);
    ELSE
        UPDATE Tbl_Exr_HeadVariance v
           SET (FiscalYear, DocumentNo, DocumentDate, RNFiscalYear, RNInvoice)
             = (p_fiscalyear, h.DocumentNo, w.DocumentDate, h.RNFiscalYear, w.RNInvoice)
         WHERE v.Company = p_company AND v.RecNo = h.RecNo;
    END IF;

    DELETE FROM Tbl_Exr_DetailVariance v WHERE v.Company = p_company AND v.RefRecNo = h.RecNo;
    SELECT count(*) INTO v_count FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = 0;
    v_key := CASE WHEN v_count > 0 THEN Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailVariance', v_count) END;
    INSERT INTO Tbl_Exr_DetailVariance (Company, DRecNo, RefRecNo, Relation, IndexState, RNInvoice, RwInvoice,
                                        IndexDocument, Row)
    SELECT p_company,
           CASE WHEN t.DRecNo <> 0 THEN t.DRecNo
                ELSE v_key - 1 + row_number() OVER (PARTITION BY t.DRecNo = 0 ORDER BY t.AutoNumber) END,
           h.RecNo, t.Relation, t.AdvertRow, t.RNInvoice, t.RwInvoice, t.IndexDocument,
           row_number() OVER (ORDER BY t.AdvertRow, t.AutoNumber)
      FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user;
    -- The area now holds the reconciliation as saved, at its new version.
    UPDATE Exr.Tbl_VarianceWork x
       SET RecNo = h.RecNo, Version = Main.Fun_RecordVersion('exr.variance', p_company, ARRAY[h.RecNo::text])
     WHERE x.Company = p_company AND x.UserID = v_user;
    RETURN h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveBankVariance(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveBankVariance(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveBankVariance IS
    'Saves the user''s reconciliation with its items and pairings. Called by TForm_Exr_BankVariance.';
