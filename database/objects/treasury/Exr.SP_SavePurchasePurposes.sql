-- Stores the user's picked purposes of the lines of request p_request as their purposes, in the request's
-- save, and empties the picks: a line whose purposes change needs right 120 and must be neither decided
-- nor paid; the picks of a line are of one supplier in one currency, the line's own recipient and
-- currency, each still offered by the list of sources (Exr.Fun_PurchasePurposeSources), whose amounts are
-- stored; a purchase line is the purpose of one request line at most (its unique index, under the lines'
-- locks). p_version: the purposes' version (exr.purchasepurposes) read with the picks, checked under the
-- request's lock, so purposes another user saved since refuse the save.
DROP FUNCTION IF EXISTS Exr.SP_SavePurchasePurposes(integer);
CREATE OR REPLACE FUNCTION Exr.SP_SavePurchasePurposes(p_request integer, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
    v_base integer := dbo.Fun_Acc_BaseValuta(Main.Fun_SessionCompany());
    l record;
    v_bad record;
BEGIN
    PERFORM 1 FROM Tbl_Exr_RequestFromExchequerHead h WHERE h.Company = v_company AND h.Id = p_request FOR UPDATE;
    PERFORM Main.SP_CheckRecordVersion('exr.purchasepurposes', v_company, ARRAY[p_request::text], p_version);
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Picks;
    CREATE TEMP TABLE Tmp_Exr_Picks ON COMMIT DROP AS
    SELECT t.RefRecNo, t.KindOfService, t.AdvertRecNo, t.AutoNumber
      FROM Tbl_Exr_TempSelectForPayment t
      JOIN Tbl_Exr_RequestFromExchequerDetails d ON d.Company = t.Company AND d.Id = t.RefRecNo
     WHERE t.Company = v_company AND t.UserID = v_user AND d.RefId = p_request AND t.IndexDocument = 1999;
    DELETE FROM Tbl_Exr_TempSelectForPayment t
     WHERE t.Company = v_company AND t.UserID = v_user
       AND t.RefRecNo IN (SELECT d.Id FROM Tbl_Exr_RequestFromExchequerDetails d
                           WHERE d.Company = v_company AND d.RefId = p_request);
    FOR l IN
        SELECT d.Id, d.RNPersona, d.RNCompany, d.RNValuta FROM Tbl_Exr_RequestFromExchequerDetails d
         WHERE d.Company = v_company AND d.RefId = p_request ORDER BY d.Id
    LOOP
        -- Unchanged purposes need nothing of the line.
        IF NOT EXISTS (SELECT p.KindOfService, p.AdvertRecNo FROM pg_temp.Tmp_Exr_Picks p WHERE p.RefRecNo = l.Id
                       EXCEPT SELECT x.KindOfService, x.AdvertRecNo FROM Tbl_Exr_SelectForPayment x
                               WHERE x.Company = v_company AND x.RefRecNo = l.Id)
           AND NOT EXISTS (SELECT x.KindOfService, x.AdvertRecNo FROM Tbl_Exr_SelectForPayment x
                            WHERE x.Company = v_company AND x.RefRecNo = l.Id
                           EXCEPT SELECT p.KindOfService, p.AdvertRecNo FROM pg_temp.Tmp_Exr_Picks p
                                   WHERE p.RefRecNo = l.Id) THEN
            CONTINUE;
        END IF;
        PERFORM Exr.SP_CheckPurposeLine(v_company, l.Id);
        DROP TABLE IF EXISTS pg_temp.Tmp_Exr_LinePicks;
        CREATE TEMP TABLE Tmp_Exr_LinePicks ON COMMIT DROP AS
        SELECT p.AutoNumber, p.KindOfService, p.AdvertRecNo, s.IndexDocument, s.RefValuta, s.StateFormal,
               s.RefFormal, s.SumTot, s.SumTotValuta
          FROM pg_temp.Tmp_Exr_Picks p
          LEFT JOIN Exr.Fun_PurchasePurposeSources(l.Id) s ON s.KindOfService = p.KindOfService
                                                          AND s.DRecNo = p.AdvertRecNo
         WHERE p.RefRecNo = l.Id;
        IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_LinePicks p WHERE p.SumTot IS NULL) THEN
            RAISE EXCEPTION 'بابت انتخابی معتبر نیست یا بابت درخواست دیگری است' USING ERRCODE = 'check_violation';
        END IF;
        SELECT count(DISTINCT (p.StateFormal, p.RefFormal, coalesce(p.RefValuta, 0))) AS Groups,
               min(p.StateFormal) AS StateFormal, min(p.RefFormal) AS RefFormal, min(p.RefValuta) AS RefValuta
          INTO v_bad FROM pg_temp.Tmp_Exr_LinePicks p;
        IF v_bad.Groups > 1 THEN
            RAISE EXCEPTION 'ردیف های انتخابی نمی تواند  ارز یا دریافت کننده متفاوت داشته باشد.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_bad.Groups = 1
           AND (CASE v_bad.StateFormal WHEN 2 THEN l.RNPersona WHEN 3 THEN l.RNCompany END IS DISTINCT FROM v_bad.RefFormal
                OR coalesce(l.RNValuta, v_base) <> coalesce(v_bad.RefValuta, v_base)) THEN
            RAISE EXCEPTION 'دریافت کننده و ارز ردیف باید همان فروشنده و ارز بابت ها باشد'
                USING ERRCODE = 'check_violation';
        END IF;
        DELETE FROM Tbl_Exr_SelectForPayment x WHERE x.Company = v_company AND x.RefRecNo = l.Id;
        INSERT INTO Tbl_Exr_SelectForPayment (Company, RefId, RefRecNo, IndexDocument, KindOfService,
                                              AdvertRecNo, AdvertIndex, SumTot, SumTotValuta, RNValuta)
        SELECT v_company, p_request, l.Id, 1999, p.KindOfService, p.AdvertRecNo, p.IndexDocument, p.SumTot, p.SumTotValuta,
               p.RefValuta
          FROM pg_temp.Tmp_Exr_LinePicks p ORDER BY p.AutoNumber;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SavePurchasePurposes(integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SavePurchasePurposes(integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SavePurchasePurposes IS
    'Stores the user''s picked purchase purposes of a request''s lines, held to their rules. Called by TExrSelectForPayment::pSave in the request''s save.';
