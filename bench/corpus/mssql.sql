-- Reporting procedures
SELECT TOP 100 [o].[OrderID], [c].[CompanyName], [o].[OrderDate], SUM([od].[UnitPrice] * [od].[Quantity]) AS [Total]
FROM [dbo].[Orders] AS [o]
INNER JOIN [dbo].[Customers] AS [c] ON [c].[CustomerID] = [o].[CustomerID]
INNER JOIN [dbo].[Order Details] AS [od] ON [od].[OrderID] = [o].[OrderID]
WHERE [o].[OrderDate] >= @StartDate AND [o].[ShipCountry] = N'Germany' AND [od].[Discount] > $0.05
GROUP BY [o].[OrderID], [c].[CompanyName], [o].[OrderDate]
ORDER BY [Total] DESC;
UPDATE [dbo].[Products] SET [UnitsInStock] = [UnitsInStock] - @Qty WHERE [ProductID] = @ProductID;
INSERT INTO [dbo].[AuditLog] ([Action], [UserName], [At]) VALUES (N'update', SUSER_SNAME(), GETDATE());
SELECT [Name], JSON_VALUE([Payload], '$.city') AS [City] FROM [dbo].[Events] WHERE [Payload] IS NOT NULL;
DELETE FROM [dbo].[Sessions] WHERE [LastSeen] < DATEADD(day, -30, GETDATE());
