-- Refuses a shop row priced from a declaration row that is not a confirmed row of a confirmed declaration
-- of the row's item (the shop's, or the general sale one Sal.Fun_Store_SalePrice falls back on), or at another price than the declared one where the declaration fixes it
-- (IndexTypePrice other than 2; the save keeps whole rials). A declaration row that does not exist is the
-- foreign key's to refuse. Called by Sal.Trg_Store_DetailDocument_Price.
CREATE OR REPLACE FUNCTION Sal.SP_Store_CheckDeclaredPrice(p_company integer, p_row integer, p_declared integer,
                                                            p_kind integer, p_object integer, p_rate numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    p record;
BEGIN
    SELECT d.Rate, d.IndexTypePrice, d.KindOfService, d.RefObject, d.DIndexStatus, h.IndexStatus, d.IsStore INTO p
      FROM Sal.Tbl_DetailSalePrice d
      JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_declared
       FOR KEY SHARE OF d;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF p.DIndexStatus IS DISTINCT FROM 2 OR p.IndexStatus IS DISTINCT FROM 2
       OR p.KindOfService IS DISTINCT FROM p_kind OR p.RefObject IS DISTINCT FROM p_object THEN
        RAISE EXCEPTION '%', format('قیمت ردیف %s از اعلامیه قیمت تایید شده این کالا نیست.', p_row)
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p.IndexTypePrice, 1) <> 2 AND p_rate IS DISTINCT FROM p.Rate AND p_rate IS DISTINCT FROM round(p.Rate) THEN
        RAISE EXCEPTION '%', format('قیمت ردیف %s با قیمت اعلام شده برابر نیست و قابل تغییر نمی باشد.', p_row)
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_CheckDeclaredPrice(integer, integer, integer, integer, integer, numeric) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_Store_CheckDeclaredPrice IS
    'Refuses a shop row priced off its confirmed declaration row. Called by Sal.Trg_Store_DetailDocument_Price.';
