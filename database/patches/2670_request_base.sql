-- Bank withdrawals and cash payments that pay request lines are marked as based on payment requests, as
-- their window now stores them, so that saving them again keeps what they pay.
UPDATE Tbl_Exr_HeadDocument h SET IndexBase = 2
 WHERE h.IndexDocument IN (200, 202) AND coalesce(h.IndexBase, 1) <> 2
   AND EXISTS (SELECT 1 FROM Tbl_Exr_ExchequerPurpose p
                WHERE p.Company = h.Company AND p.RefRecNo = h.RecNo AND p.AdvertIndex = 3990);
