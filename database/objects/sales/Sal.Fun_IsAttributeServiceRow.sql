-- A sale row of this kind on this basis row invoices a service measured by the attributes of a warehouse
-- row of goods (Sal.Fun_AttributeServiceOpen), rather than taking the basis row's own product.
CREATE OR REPLACE FUNCTION Sal.Fun_IsAttributeServiceRow(p_company integer, p_advert_kind integer,
                                                         p_advert_row integer, p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(p_kind = 2 AND p_advert_kind NOT BETWEEN 3000 AND 3499
                    AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w
                                 WHERE w.Company = p_company AND w.DRecNo = p_advert_row
                                   AND coalesce(w.KindOfService, 1) <> 2), false)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_IsAttributeServiceRow(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_IsAttributeServiceRow IS
    'Whether a sale row invoices a service measured by its warehouse basis row''s attributes. Called by Sal.SP_CheckBasisRows and Sal.Trg_DetailDocument_Basis.';
