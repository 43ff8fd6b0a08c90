-- The request lines a treasury payment pays become p_lines (their Ids) and the lines its own rows name
-- (AdvertIndex 3990), inside the document's save, after its lines are stored. Only payments (202 cash, 200
-- bank withdrawal, 203 cheque issue, 208 hand-over of a received cheque to a third party) pay requests. Each
-- line is locked first and then checked: an approved line of the company, all of one recipient, with
-- something left to pay besides what this document paid of it before; so of two payments saved at once for
-- the last of a line the second is refused. The recipient is the one the document pays: a withdrawal's row
-- its own counter party, any other payment its header's party. A row naming a line is in its currency and
-- pays its recipient. What the document pays of each: a line its own rows name takes their amount; the
-- others share, in their order, the document's unnamed rows that pay their recipient in their currency,
-- each up to what is left of it. When a line's process asks the amount paid to equal the amount requested,
-- the document pays what is left of its lines exactly. Lines the document no longer pays lose what it paid
-- of them. A payment marked as based on nothing (IndexBase 1) pays no lines; one marked as neither is
-- marked as based on requests (2).
CREATE OR REPLACE FUNCTION Exr.SP_SavePurposes(p_company integer, p_recno integer, p_kind integer,
                                               p_lines integer[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_head record;
    -- The lines' recipient.
    v_persona integer;
    v_company integer;
    v_account integer;
    v_cash integer;
BEGIN
    SELECT h.IndexBase, h.IndexKind, h.RNPersona, h.RNCompany,
           CASE WHEN p_kind IN (203, 208) THEN h.RNAccountBank_Formal END AS RNAccountBank,
           CASE WHEN p_kind = 203 AND h.IndexKind = 2 THEN h.RNCash END AS RNCash
      INTO v_head
      FROM Tbl_Exr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno;
    -- The rows with whom each pays: a withdrawal's row its own counter party, any other row the header's.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_PayRows;
    CREATE TEMP TABLE Tmp_Exr_PayRows ON COMMIT DROP AS
    SELECT d.AdvertIndex, d.AdvertRecNo, coalesce(d.DRNValuta, h.RNValuta, v_base) AS Valuta, d.Num,
           CASE WHEN p_kind = 200 THEN d.DRNPersona ELSE v_head.RNPersona END AS RNPersona,
           CASE WHEN p_kind = 200 THEN d.DRNCompany ELSE v_head.RNCompany END AS RNCompany,
           CASE WHEN p_kind = 200 THEN d.DRNBankAccount ELSE v_head.RNAccountBank END AS RNAccountBank,
           CASE WHEN p_kind = 200 THEN d.DRNCash ELSE v_head.RNCash END AS RNCash
      FROM Tbl_Exr_DetailDocument d
      JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND h.IndexKind1 <> 4;

    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Pays;
    CREATE TEMP TABLE Tmp_Exr_Pays ON COMMIT DROP AS
    WITH ids AS (
        SELECT l.Id, min(l.n) AS n
          FROM (SELECT x.Id, x.n FROM unnest(coalesce(p_lines, '{}')) WITH ORDINALITY AS x(Id, n)
                UNION ALL
                SELECT r.AdvertRecNo, 100000000 FROM pg_temp.Tmp_Exr_PayRows r
                 WHERE r.AdvertIndex = 3990 AND r.AdvertRecNo > 0) l
         GROUP BY l.Id)
    SELECT i.Id, i.n AS Ordinal,
           (SELECT sum(r.Num) FROM pg_temp.Tmp_Exr_PayRows r WHERE r.AdvertIndex = 3990 AND r.AdvertRecNo = i.Id)
               AS Named
      FROM ids i;

    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays) AND p_kind NOT IN (200, 202, 203, 208) THEN
        RAISE EXCEPTION 'این نوع سند بابت درخواست پرداخت نمی پذیرد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays) AND v_head.IndexBase = 1 THEN
        RAISE EXCEPTION 'سند بدون مبنا بابت درخواست پرداخت نمی پذیرد' USING ERRCODE = 'check_violation';
    END IF;
    -- A cheque handed to a bank, a lawyer or a debt buyer pays nobody's request.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays) AND p_kind = 208 AND v_head.IndexKind IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'تنها واگذاری چک به غیر بابت درخواست پرداخت می پذیرد' USING ERRCODE = 'check_violation';
    END IF;
    -- One whose writer named no base is marked as based on requests, so its window keeps what it pays.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays) THEN
        UPDATE Tbl_Exr_HeadDocument h SET IndexBase = 2
         WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexBase IS NULL;
    END IF;
    PERFORM 1 FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company
       AND (d.Id IN (SELECT t.Id FROM pg_temp.Tmp_Exr_Pays t)
            OR d.Id IN (SELECT p.AdvertRecNo FROM Tbl_Exr_ExchequerPurpose p
                         WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990))
     ORDER BY d.Id FOR UPDATE;

    -- What is left of each line besides this document's own earlier payment.
    ALTER TABLE pg_temp.Tmp_Exr_Pays ADD COLUMN Valuta integer, ADD COLUMN Remain numeric, ADD COLUMN Control boolean,
        ADD COLUMN Amount numeric, ADD COLUMN Approved boolean;
    UPDATE pg_temp.Tmp_Exr_Pays t
       SET Valuta = coalesce(d.RNValuta, v_base), Approved = d.DIndexStatus = 2,
           Remain = coalesce(d.ConfirmedAmount, 0) - d.PaidAmount
                    + coalesce((SELECT p.PaidAmount FROM Tbl_Exr_ExchequerPurpose p
                                 WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990
                                   AND p.AdvertRecNo = d.Id), 0),
           Control = coalesce(s.AmountControl, 0) = 1
      FROM Tbl_Exr_RequestFromExchequerDetails d
      JOIN Tbl_Exr_RequestFromExchequerHead r ON r.Company = d.Company AND r.Id = d.RefId
      LEFT JOIN Tbl_Exr_RequestSeconderStepsHead s ON s.Company = r.Company AND s.Id = r.RefIdSteps
     WHERE d.Company = p_company AND d.Id = t.Id;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE NOT coalesce(t.Approved, false) OR t.Remain <= 0) THEN
        RAISE EXCEPTION 'درخواست انتخابی تایید نشده یا قبلا پرداخت شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(DISTINCT (d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash))
          FROM Tbl_Exr_RequestFromExchequerDetails d
         WHERE d.Company = p_company AND d.Id IN (SELECT t.Id FROM pg_temp.Tmp_Exr_Pays t)) > 1 THEN
        RAISE EXCEPTION 'در خواستهای انتخابی باید برای یک شخص باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The lines' one recipient is whom the document pays: the header's party, or on a withdrawal the
    -- counter party of each row naming a line and of some row that names none for the lines it gives.
    SELECT d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash INTO v_persona, v_company, v_account, v_cash
      FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company AND d.Id IN (SELECT t.Id FROM pg_temp.Tmp_Exr_Pays t)
     LIMIT 1;
    IF FOUND AND (num_nonnulls(v_persona, v_company, v_account, v_cash) = 0
                  OR (p_kind <> 200 AND (v_head.RNPersona, v_head.RNCompany, v_head.RNAccountBank, v_head.RNCash)
                                        IS DISTINCT FROM (v_persona, v_company, v_account, v_cash))
                  OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_PayRows r
                              WHERE r.AdvertIndex = 3990
                                AND (r.RNPersona, r.RNCompany, r.RNAccountBank, r.RNCash)
                                    IS DISTINCT FROM (v_persona, v_company, v_account, v_cash))
                  OR (p_kind = 200 AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE t.Named IS NULL)
                      AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_PayRows r
                                       WHERE coalesce(r.AdvertIndex, 0) <> 3990
                                         AND (r.RNPersona, r.RNCompany, r.RNAccountBank, r.RNCash)
                                             IS NOT DISTINCT FROM (v_persona, v_company, v_account, v_cash)))) THEN
        RAISE EXCEPTION 'دریافت کننده درخواست پرداخت با طرف مقابل سند یکسان نیست' USING ERRCODE = 'check_violation';
    END IF;
    -- Only the rows paying the recipient pay its lines (a withdrawal's bank fee does not).
    DELETE FROM pg_temp.Tmp_Exr_PayRows r
     WHERE (r.RNPersona, r.RNCompany, r.RNAccountBank, r.RNCash)
           IS DISTINCT FROM (v_persona, v_company, v_account, v_cash);
    -- A row naming a line pays it in the line's own currency.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_PayRows r JOIN pg_temp.Tmp_Exr_Pays t ON t.Id = r.AdvertRecNo
                WHERE r.AdvertIndex = 3990 AND r.Valuta <> t.Valuta) THEN
        RAISE EXCEPTION 'ارز ردیف با ارز درخواست پرداخت یکسان نیست' USING ERRCODE = 'check_violation';
    END IF;

    -- The unnamed rows of each currency go to the lines in their order, each up to what is left of it.
    UPDATE pg_temp.Tmp_Exr_Pays t SET Amount = a.Amount
      FROM (SELECT u.Id,
                   CASE WHEN u.Named IS NOT NULL THEN u.Named
                        ELSE least(u.Remain, greatest(coalesce((SELECT sum(r.Num) FROM pg_temp.Tmp_Exr_PayRows r
                                                                 WHERE coalesce(r.AdvertIndex, 0) <> 3990
                                                                   AND r.Valuta = u.Valuta), 0)
                                                      - coalesce(sum(u.Remain) FILTER (WHERE u.Named IS NULL)
                                                                     OVER (PARTITION BY u.Valuta ORDER BY u.Ordinal, u.Id
                                                                           ROWS BETWEEN UNBOUNDED PRECEDING
                                                                                    AND 1 PRECEDING), 0), 0)) END
                       AS Amount
              FROM pg_temp.Tmp_Exr_Pays u) a
     WHERE a.Id = t.Id;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE t.Amount > t.Remain) THEN
        RAISE EXCEPTION 'مبلغ پرداختی بیشتر از مانده درخواست است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE t.Control)
       AND (EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE t.Amount <> t.Remain)
            OR EXISTS (SELECT 1 FROM (SELECT r.Valuta, sum(r.Num) AS Num FROM pg_temp.Tmp_Exr_PayRows r GROUP BY 1) s
                        WHERE s.Num IS DISTINCT FROM (SELECT sum(t.Remain) FROM pg_temp.Tmp_Exr_Pays t
                                                       WHERE t.Valuta = s.Valuta))) THEN
        RAISE EXCEPTION 'جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Pays t WHERE coalesce(t.Amount, 0) <= 0) THEN
        RAISE EXCEPTION 'مبلغ سند برای پرداخت درخواست های انتخابی کافی نیست' USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM Tbl_Exr_ExchequerPurpose p
     WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990
       AND p.AdvertRecNo NOT IN (SELECT t.Id FROM pg_temp.Tmp_Exr_Pays t);
    UPDATE Tbl_Exr_ExchequerPurpose p SET PaidAmount = t.Amount
      FROM pg_temp.Tmp_Exr_Pays t
     WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990 AND p.AdvertRecNo = t.Id
       AND p.PaidAmount <> t.Amount;
    INSERT INTO Tbl_Exr_ExchequerPurpose (Company, RefRecNo, AdvertIndex, AdvertRecNo, AdvertNo, PaidAmount)
    SELECT p_company, p_recno, 3990, t.Id, r.RequestNo, t.Amount
      FROM pg_temp.Tmp_Exr_Pays t
      JOIN Tbl_Exr_RequestFromExchequerDetails d ON d.Company = p_company AND d.Id = t.Id
      JOIN Tbl_Exr_RequestFromExchequerHead r ON r.Company = d.Company AND r.Id = d.RefId
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_ExchequerPurpose p
                        WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990
                          AND p.AdvertRecNo = t.Id)
     ORDER BY t.Ordinal, t.Id;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SavePurposes(integer, integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_SavePurposes IS
    'Makes a treasury payment''s purposes its given request lines and the lines its rows name, with what it pays of each, checked under their locks. Called by Exr.SP_SaveDocument.';
