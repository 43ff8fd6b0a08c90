-- Each request line's kept paid amount beside the sum of what its payments pay; a row where they differ is
-- a fault.
CREATE OR REPLACE FUNCTION Exr.Fun_RecomputeRequestPayments(p_company integer)
RETURNS TABLE (DId integer, Kept numeric, Computed numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.Id, d.PaidAmount,
           coalesce((SELECT sum(p.PaidAmount) FROM Tbl_Exr_ExchequerPurpose p
                      WHERE p.Company = d.Company AND p.AdvertIndex = 3990 AND p.AdvertRecNo = d.Id), 0)
      FROM Tbl_Exr_RequestFromExchequerDetails d
     WHERE d.Company = p_company
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_RecomputeRequestPayments(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_RecomputeRequestPayments IS
    'Kept paid amounts of request lines beside their recomputation from the payments. Called by the tests of payment requests.';
