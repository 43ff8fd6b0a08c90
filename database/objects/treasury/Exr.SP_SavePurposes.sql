-- The request lines a treasury payment pays become exactly p_lines (their Ids), inside the document's save.
-- Only payments (202 cash, 200 bank withdrawal, 203 cheque issue, 208 hand-over of a received cheque) pay
-- requests. Each line is locked first and then checked: an approved line of the company, paid by no other
-- document, all of one recipient; so of two payments saved at once for one line the second is refused.
-- Lines the document no longer pays lose their payment mark. A cheque issue pays requests under amount
-- control to the rial.
CREATE OR REPLACE FUNCTION Exr.SP_SavePurposes(p_company integer, p_recno integer, p_kind integer,
                                               p_lines integer[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    p_lines := coalesce(p_lines, '{}');
    IF cardinality(p_lines) > 0 AND p_kind NOT IN (200, 202, 203, 208) THEN
        RAISE EXCEPTION 'این نوع سند بابت درخواست پرداخت نمی پذیرد' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company AND (d.Id = ANY (p_lines) OR d.ExchequerAdvertRecNo = p_recno)
     ORDER BY d.Id FOR UPDATE;
    IF (SELECT count(*) FROM Tbl_Exr_RequestFromExchequerDetails d
         WHERE d.Company = p_company AND d.Id = ANY (p_lines) AND d.DIndexStatus = 2
           AND coalesce(d.ExchequerAdvertRecNo, p_recno) = p_recno)
       <> (SELECT count(DISTINCT l) FROM unnest(p_lines) l) THEN
        RAISE EXCEPTION 'درخواست انتخابی تایید نشده یا قبلا پرداخت شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(DISTINCT (d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash))
          FROM Tbl_Exr_RequestFromExchequerDetails d WHERE d.Company = p_company AND d.Id = ANY (p_lines)) > 1 THEN
        RAISE EXCEPTION 'در خواستهای انتخابی باید برای یک شخص باشد.' USING ERRCODE = 'check_violation';
    END IF;

    -- Requests whose approval process controls the amount are paid exactly: a cheque issue's rows total
    -- their confirmed amounts.
    IF p_kind = 203 AND EXISTS (SELECT 1 FROM Tbl_Exr_RequestFromExchequerDetails d
                                  JOIN Tbl_Exr_RequestFromExchequerHead h ON h.Company = d.Company AND h.Id = d.RefId
                                  JOIN Tbl_Exr_RequestSeconderStepsHead s ON s.Company = h.Company AND s.Id = h.RefIdSteps
                                 WHERE d.Company = p_company AND d.Id = ANY (p_lines) AND s.AmountControl <> 0)
       AND (SELECT coalesce(sum(l.Rial), 0) FROM Tbl_Exr_DetailDocument l
             WHERE l.Company = p_company AND l.RefRecNo = p_recno)
           <> (SELECT coalesce(sum(d.ConfirmedAmount), 0) FROM Tbl_Exr_RequestFromExchequerDetails d
                WHERE d.Company = p_company AND d.Id = ANY (p_lines)) THEN
        RAISE EXCEPTION 'جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد' USING ERRCODE = 'check_violation';
    END IF;

    UPDATE Tbl_Exr_RequestFromExchequerDetails d SET ExchequerAdvertRecNo = NULL
     WHERE d.Company = p_company AND d.ExchequerAdvertRecNo = p_recno AND NOT d.Id = ANY (p_lines);
    DELETE FROM Tbl_Exr_ExchequerPurpose p
     WHERE p.Company = p_company AND p.RefRecNo = p_recno AND p.AdvertIndex = 3990
       AND NOT p.AdvertRecNo = ANY (p_lines);
    INSERT INTO Tbl_Exr_ExchequerPurpose (Company, RefRecNo, AdvertIndex, AdvertRecNo, AdvertNo)
    SELECT p_company, p_recno, 3990, d.Id, h.RequestNo
      FROM Tbl_Exr_RequestFromExchequerDetails d
      JOIN Tbl_Exr_RequestFromExchequerHead h ON h.Company = d.Company AND h.Id = d.RefId
     WHERE d.Company = p_company AND d.Id = ANY (p_lines)
    ON CONFLICT (Company, AdvertIndex, AdvertRecNo) DO NOTHING;
    UPDATE Tbl_Exr_RequestFromExchequerDetails d
       SET ExchequerAdvertRecNo = p_recno,
           RequestKindIndex = CASE p_kind WHEN 202 THEN 1 WHEN 200 THEN 2 WHEN 203 THEN 3 ELSE 4 END
     WHERE d.Company = p_company AND d.Id = ANY (p_lines);
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SavePurposes(integer, integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_SavePurposes IS
    'Makes a treasury payment''s purposes its given request lines, checked under their locks. Called by Exr.SP_SaveDocument.';
